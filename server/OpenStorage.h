#pragma once

#include <memory>
#include <string>

#include "server/Storage.h"

namespace server {

// The store a database setting names: PostgreSQL for "postgresql://..." (or "postgres://..."),
// with `connections` connections shared by the server's threads; else an SQLite file.
[[nodiscard]] std::unique_ptr<Storage> OpenStorage(const std::string& database,
                                                   std::size_t connections);

}  // namespace server
