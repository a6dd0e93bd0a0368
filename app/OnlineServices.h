#pragma once

#include <memory>

namespace server {
class BackendServer;
}

// Puts the game in touch with its backend for the life of the process: the one the settings
// name, or, with no base URL set, the reference backend started here on 127.0.0.1 with a free
// port, its database and outbox in the game's data folder. Start it before the first scene;
// destroying it stops the embedded backend.
class OnlineServices {
public:
    // Never fails the game: a backend that cannot start is logged and requests then fail.
    OnlineServices();
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

private:
    std::unique_ptr<server::BackendServer> embedded_;
};
