/*
 * Carries mail from the backend's threads to the game's thread through a queue guarded by a mutex.
 * The listener formats a mail and adds it; a hook in the world's input phase empties the queue and
 * shows the texts as toasts.
 */
#include "MailToasts.h"

#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Toasts.h"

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
        // Swaps in an empty vector under the lock, so the toasts are shown without holding it and
        // a mail thread hardly waits.
        return std::exchange(texts, {});
    }
};

MailToasts::MailToasts(Subscribe subscribe, engine::World& world)
    : subscribe_(std::move(subscribe)), pending_(std::make_shared<Pending>()) {
    // Captures the shared queue and not `this`, so neither lambda depends on the `MailToasts`
    // object being alive.
    subscribe_([pending = pending_](const std::string& to, const std::string& body) {
        pending->Add(MailToastText(to, body));
    });
    // The hook keeps the queue alive for as long as the world runs it.
    world.AddFrameHook(engine::FramePhase::Input, [pending = pending_, &world] {
        for (std::string& text : pending->Take()) {
            engine::Toasts::Of(world).Show(std::move(text), kSeconds);
        }
    });
}

MailToasts::~MailToasts() {
    // Calls back into the backend, which must therefore still exist at this point.
    subscribe_(nullptr);
}

std::string MailToastText(const std::string& to, const std::string& body) {
    std::string text = "Mail to " + to;
    std::istringstream lines(body);
    std::string line;
    while (std::getline(lines, line)) {
        // A body of "Code", a blank line and "1234" for "ann" gives three lines: "Mail to ann",
        // "Code", "1234".
        if (!line.empty()) {
            text += '\n';
            text += line;
        }
    }
    return text;
}
