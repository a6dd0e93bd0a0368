#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/Accounts.h"
#include "server/Games.h"
#include "server/Points.h"
#include "server/ServerOptions.h"
#include "server/Storage.h"

namespace httplib {
class Server;
}

namespace server {

// The reference backend: its store, outbox and rules behind an HTTP server, served on a thread
// of its own.
class BackendServer {
public:
    explicit BackendServer(ServerOptions options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds `host` and `port` (0: a free port), serves in the background and returns the
    // port, or -1 when it cannot bind.
    int Start(const std::string& host, int port);
    void Stop();

    [[nodiscard]] Accounts& accounts() noexcept { return accounts_; }
    [[nodiscard]] Points& points() noexcept { return points_; }
    [[nodiscard]] Games& games() noexcept { return games_; }
    [[nodiscard]] Storage& storage() noexcept { return *storage_; }
    [[nodiscard]] Outbox& outbox() noexcept { return outbox_; }
    [[nodiscard]] const Secrets& secrets() const noexcept { return secrets_; }

private:
    void Configure();

    ServerOptions options_;
    std::unique_ptr<Storage> storage_;
    Outbox outbox_;
    Secrets secrets_;
    Context context_;
    Accounts accounts_;
    Points points_;
    Games games_;
    std::unique_ptr<httplib::Server> http_;
    // The socket the server listens on, once bound.
    int listening_ = -1;
    std::thread thread_;
};

// The path of the digest key for `options`: its key file, else the database path + ".key".
// Processes that share a PostgreSQL database must share the key, so it must be given.
[[nodiscard]] std::filesystem::path KeyFileOf(const ServerOptions& options);

}  // namespace server
