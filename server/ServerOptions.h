#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "server/Context.h"
#include "server/Reply.h"
#include "server/Secrets.h"

namespace server {

// The four API keys; each endpoint accepts the ones its callers send. An empty key accepts
// nothing.
struct ApiKeys {
    std::string platform;
    std::string premium;
    std::string loginModule;
    std::string screen;
};

struct ServerOptions {
    // An SQLite file, or a PostgreSQL address ("postgresql://...") shared by several processes.
    std::filesystem::path database;
    // Connections to PostgreSQL each process keeps, shared by its threads.
    std::size_t databaseConnections = 8;
    std::filesystem::path outbox;
    // Key of the access-code lookup digest; default: the database path with ".key" appended.
    std::filesystem::path keyFile;
    ApiKeys keys;
    HashCost hashCost;
    Rules rules;
    Clock clock = SystemClock();
    // Worker threads of the HTTP server. A thread stays with a kept-alive connection until it
    // goes idle for `keepAlive`, so the pool bounds the connections served at once.
    std::size_t threads = 16;
    std::chrono::seconds keepAlive{1};
    std::size_t maxBodyBytes = 64u * 1024u;
    std::chrono::seconds readTimeout{5};
    std::chrono::seconds writeTimeout{5};
    // Serve https with this certificate and key (PEM files) when both are set.
    std::string tlsCertificate;
    std::string tlsKey;
    // One line per request (method, path without query, status); none when empty.
    std::function<void(const std::string&)> log;
};

// Reads the API keys from BRAMO_PLATFORM_API_KEY, BRAMO_PREMIUM_API_KEY,
// BRAMO_LOGIN_MODULE_API_KEY and BRAMO_SCREEN_API_KEY, the variables the game reads too.
[[nodiscard]] ApiKeys ApiKeysFromEnvironment();

}  // namespace server
