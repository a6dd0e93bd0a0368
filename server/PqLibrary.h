#pragma once

#include <libpq-fe.h>
#include <string>

namespace server {

// The functions of libpq the PostgreSQL store calls, looked up when the first connection is
// opened rather than linked: a backend on SQLite (the one the game embeds) never loads libpq
// and the Kerberos and LDAP libraries it brings.
struct PqLibrary {
    decltype(&PQconnectdb) connectdb = nullptr;
    decltype(&PQstatus) status = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQfinish) finish = nullptr;
    decltype(&PQreset) reset = nullptr;
    decltype(&PQexec) exec = nullptr;
    decltype(&PQprepare) prepare = nullptr;
    decltype(&PQexecPrepared) execPrepared = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQresultErrorField) resultErrorField = nullptr;
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQcmdTuples) cmdTuples = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQgetlength) getlength = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQclear) clear = nullptr;

    // The process's libpq, loaded on the first call (from any thread); null when it cannot be
    // loaded, with the reason in `error`.
    static const PqLibrary* Load(std::string& error);
};

}  // namespace server
