#pragma once

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace server {
class Outbox;
struct Mail;
}  // namespace server

// While the game runs its own backend, shows each mail that backend writes (a verification
// code, an access code) as a toast on the game's screen, so that a player on this computer
// sees where the code went. A debug aid: the mail stays in the outbox folder either way.
class MailToasts {
public:
    // Seconds a mail stays on screen: long enough to read a code off it.
    static constexpr float kSeconds = 8.0f;

    // Listens to `outbox` from now on; mail shows in `world` on the frame after it is written.
    MailToasts(server::Outbox& outbox, engine::World& world);
    ~MailToasts();
    MailToasts(const MailToasts&) = delete;
    MailToasts& operator=(const MailToasts&) = delete;

private:
    struct Pending;

    server::Outbox& outbox_;
    std::shared_ptr<Pending> pending_;
};

// Debug builds show the mail without being asked.
#ifdef NDEBUG
inline constexpr bool kMailToastsInThisBuild = false;
#else
inline constexpr bool kMailToastsInThisBuild = true;
#endif

// The toast of one mail: who it is for, then its text without blank lines.
[[nodiscard]] std::string MailToastText(const server::Mail& mail);
