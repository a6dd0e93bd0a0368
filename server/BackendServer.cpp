#include "server/BackendServer.h"

#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>

#include <httplib.h>

#include "server/OpenStorage.h"
#include "server/Postgres.h"
#include "server/Routes.h"

namespace server {

std::filesystem::path KeyFileOf(const ServerOptions& options) {
    if (!options.keyFile.empty()) {
        return options.keyFile;
    }
    if (IsPostgresUrl(options.database.string())) {
        throw std::runtime_error(
            "a PostgreSQL store needs a key file, the same for every server process");
    }
    return std::filesystem::path(options.database.string() + ".key");
}

BackendServer::BackendServer(ServerOptions options)
    : options_(std::move(options)),
      storage_(OpenStorage(options_.database.string(), options_.databaseConnections)),
      outbox_(options_.outbox),
      secrets_(options_.hashCost, Secrets::LoadOrCreateKeyFile(KeyFileOf(options_).string())),
      context_{*storage_, outbox_, secrets_, options_.clock, options_.rules},
      accounts_(context_),
      points_(context_),
      games_(context_) {
    if (!options_.tlsCertificate.empty() && !options_.tlsKey.empty()) {
        http_ = std::make_unique<httplib::SSLServer>(options_.tlsCertificate.c_str(),
                                                     options_.tlsKey.c_str());
        if (!http_->is_valid()) {
            throw std::runtime_error("cannot load the TLS certificate or key");
        }
    } else {
        options_.tlsCertificate.clear();
        http_ = std::make_unique<httplib::Server>();
    }
    Configure();
}

BackendServer::~BackendServer() {
    Stop();
}

void BackendServer::Configure() {
    const std::size_t threads = std::max<std::size_t>(1, options_.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_read_timeout(options_.readTimeout);
    http_->set_write_timeout(options_.writeTimeout);
    // Connections are kept for many requests rather than opened anew.
    http_->set_keep_alive_max_count(1000);
    http_->set_keep_alive_timeout(options_.keepAlive.count());
    // The library waits for a connection's first request only as long as it lets a kept-alive
    // one stand idle, and closes it unanswered after that. A connection is therefore taken
    // from the kernel only once its first bytes are in (or after the read timeout), so a
    // client slowed between connecting and sending still gets the read timeout to send.
    http_->set_socket_options(
        [this, deferFor = static_cast<int>(options_.readTimeout.count())](socket_t socket) {
            httplib::default_socket_options(socket);
            ::setsockopt(socket, IPPROTO_TCP, TCP_DEFER_ACCEPT, &deferFor, sizeof(deferFor));
            listening_ = socket;
        });
    // An answer goes out in more than one write; without this each waits for the client's
    // delayed acknowledgement of the one before.
    http_->set_tcp_nodelay(true);
    InstallRoutes(*http_, Services{accounts_, points_, games_, *storage_}, options_);
}

int BackendServer::Start(const std::string& host, int port) {
    const int bound =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        return -1;
    }
    // The library listens with a backlog of 5: a burst of clients overflows it, and the
    // kernel then drops connection attempts or answers them with cookies, some of which fail
    // and reset the connection. Listening again only lengthens the queue.
    ::listen(listening_, SOMAXCONN);
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) {
        std::this_thread::yield();
    }
    return bound;
}

void BackendServer::Stop() {
    if (http_) {
        http_->stop();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

ApiKeys ApiKeysFromEnvironment() {
    auto read = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    return ApiKeys{read("BRAMO_PLATFORM_API_KEY"), read("BRAMO_PREMIUM_API_KEY"),
                   read("BRAMO_LOGIN_MODULE_API_KEY"), read("BRAMO_SCREEN_API_KEY")};
}

}  // namespace server
