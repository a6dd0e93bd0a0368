/*
 * Looks up the libpq functions by name at run time and keeps the table, or the reason it could not
 * be filled, for the life of the process. Load hands out that one table.
 */
#include "server/PqLibrary.h"

#include "engine/dynlib/SharedLibrary.h"

namespace server {
namespace {

using Loaded = engine::LoadedFunctions<PqLibrary>;

Loaded LoadOnce() {
    Loaded loaded;
    engine::SharedLibrary library({"libpq.so.5"});
    PqLibrary& f = loaded.functions;
    // The chain stops at the first name that cannot be resolved, so one absent function makes the
    // whole library count as missing.
    const bool resolved =
        library.Resolve("PQconnectdb", f.connectdb) && library.Resolve("PQstatus", f.status) &&
        library.Resolve("PQerrorMessage", f.errorMessage) &&
        library.Resolve("PQfinish", f.finish) && library.Resolve("PQreset", f.reset) &&
        library.Resolve("PQexec", f.exec) && library.Resolve("PQprepare", f.prepare) &&
        library.Resolve("PQexecPrepared", f.execPrepared) &&
        library.Resolve("PQresultStatus", f.resultStatus) &&
        library.Resolve("PQresultErrorField", f.resultErrorField) &&
        library.Resolve("PQntuples", f.ntuples) && library.Resolve("PQcmdTuples", f.cmdTuples) &&
        library.Resolve("PQgetvalue", f.getvalue) && library.Resolve("PQgetlength", f.getlength) &&
        library.Resolve("PQgetisnull", f.getisnull) && library.Resolve("PQclear", f.clear);
    if (!resolved) {
        loaded.error = "the PostgreSQL client library is missing: " + library.error();
    }
    return loaded;
}

}  // namespace

const PqLibrary* PqLibrary::Load(std::string& error) {
    // The language runs this initializer once even when threads race here. A failure is kept too:
    // later calls do not try again.
    static const Loaded loaded = LoadOnce();
    return loaded.Get(error);
}

}  // namespace server
