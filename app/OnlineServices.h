#pragma once

#include <memory>

#include "MailToasts.h"

namespace engine {
class World;
}

class EmbeddedBackend;

// Puts the game in touch with its backend for the life of the process: the one the settings
// name, or, with no base URL set, the reference backend (loaded from its module beside the
// program) started here on 127.0.0.1 with a free port, its database and outbox in the game's
// data folder. Start it before the first scene;
// destroying it stops the embedded backend.
class OnlineServices {
public:
    // Never fails the game: a backend that cannot start is logged and requests then fail.
    OnlineServices();
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Shows the embedded backend's mail as toasts in `world` (see MailToasts); does nothing
    // when the game talks to another backend. `world` must go before this object does.
    void ShowMailOn(engine::World& world);

private:
    std::unique_ptr<EmbeddedBackend> embedded_;
    std::unique_ptr<MailToasts> mailToasts_;
};
