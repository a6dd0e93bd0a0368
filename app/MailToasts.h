#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class World;
}

// While the game runs its own backend, shows each mail that backend writes (a verification
// code, an access code) as a toast on the game's screen, so that a player on this computer
// sees where the code went. A debug aid: the mail stays in the outbox folder either way.
class MailToasts {
public:
    // Seconds a mail stays on screen: long enough to read a code off it.
    static constexpr float kSeconds = 8.0f;

    // Told of each mail: whom it is for and its text.
    using Listener = std::function<void(const std::string& to, const std::string& body)>;
    // Gives a backend's outbox its one listener, or takes it away when given an empty one.
    using Subscribe = std::function<void(Listener)>;

    // Listens through `subscribe` from now on; mail shows in `world` on the frame after it is
    // written.
    MailToasts(Subscribe subscribe, engine::World& world);
    // Listens to `outbox`, a server::Outbox where the backend is linked in rather than loaded.
    template <class Outbox>
    requires requires(Outbox& outbox) { outbox.SetListener(nullptr); }
    MailToasts(Outbox& outbox, engine::World& world)
        : MailToasts(
              [&outbox](Listener listener) {
                  if (!listener) {
                      outbox.SetListener(nullptr);
                      return;
                  }
                  outbox.SetListener(
                      [told = std::move(listener)](const auto& mail) { told(mail.to, mail.body); });
              },
              world) {}
    ~MailToasts();
    MailToasts(const MailToasts&) = delete;
    MailToasts& operator=(const MailToasts&) = delete;

private:
    struct Pending;

    Subscribe subscribe_;
    std::shared_ptr<Pending> pending_;
};

// Debug builds show the mail without being asked.
#ifdef NDEBUG
inline constexpr bool kMailToastsInThisBuild = false;
#else
inline constexpr bool kMailToastsInThisBuild = true;
#endif

// The toast of one mail: who it is for, then its text without blank lines.
[[nodiscard]] std::string MailToastText(const std::string& to, const std::string& body);
