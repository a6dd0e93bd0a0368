/*
 * Chooses the store by IsPostgresUrl alone; the connection count goes only to PgStorage, and any
 * other setting is handed to SqliteStorage.
 */
#include "server/OpenStorage.h"

#include "server/PgStorage.h"
#include "server/SqliteStorage.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(const std::string& database, std::size_t connections) {
    if (IsPostgresUrl(database)) {
        return std::make_unique<PgStorage>(database, connections);
    }
    return std::make_unique<SqliteStorage>(database);
}

}  // namespace server
