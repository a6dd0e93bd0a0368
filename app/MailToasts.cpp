#include "MailToasts.h"

#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Toasts.h"
#include "server/Outbox.h"

// Mail written on the backend's threads, waiting for the game's next frame.
struct MailToasts::Pending {
    std::mutex mutex;
    std::vector<std::string> texts;

    void Add(std::string text) {
        const std::lock_guard lock(mutex);
        texts.push_back(std::move(text));
    }
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex);
        return std::exchange(texts, {});
    }
};

MailToasts::MailToasts(server::Outbox& outbox, engine::World& world)
    : outbox_(outbox), pending_(std::make_shared<Pending>()) {
    outbox_.SetListener(
        [pending = pending_](const server::Mail& mail) { pending->Add(MailToastText(mail)); });
    // The hook keeps the queue alive for as long as the world runs it.
    world.AddFrameHook(engine::FramePhase::Input, [pending = pending_, &world] {
        for (std::string& text : pending->Take()) {
            engine::Toasts::Of(world).Show(std::move(text), kSeconds);
        }
    });
}

MailToasts::~MailToasts() {
    outbox_.SetListener(nullptr);
}

std::string MailToastText(const server::Mail& mail) {
    std::string text = "Mail to " + mail.to;
    std::istringstream body(mail.body);
    std::string line;
    while (std::getline(body, line)) {
        if (!line.empty()) {
            text += '\n';
            text += line;
        }
    }
    return text;
}
