#include "engine/platform/Toasts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Time a message is still due after its duration, taken as rounding: a 2 s message stepped
// by 1/60 s goes after 120 frames, whatever the float sum says.
constexpr double kTolerance = 1e-6;

struct ToastStatics {
    ToastQueue queue;
    // The message the last frame drew: only time after that counts for it.
    std::uint64_t drawnId = 0;
    bool installed = false;
};

}  // namespace

float Toast::remaining() const noexcept {
    return std::max(0.0f, static_cast<float>(static_cast<double>(duration) - shown));
}

bool ToastQueue::Show(std::string message, float duration) {
    if (toasts_.size() >= kCapacity) {
        log::Debug("Toast '{}' dropped: {} messages are already waiting", message, kCapacity);
        return false;
    }
    const float seconds = std::isnan(duration) || duration <= 0.0f ? kDefaultDuration : duration;
    toasts_.push_back({std::move(message), seconds, 0.0, nextId_++});
    return true;
}

void ToastQueue::Update(float seconds) {
    if (toasts_.empty() || !(seconds > 0.0f)) {
        return;
    }
    Toast& front = toasts_.front();
    front.shown += static_cast<double>(seconds);
    if (front.shown + kTolerance >= static_cast<double>(front.duration)) {
        toasts_.pop_front();
    }
}

const Toast* ToastQueue::current() const noexcept {
    return toasts_.empty() ? nullptr : &toasts_.front();
}

ToastQueue& Toasts::Of(World& world) {
    ToastStatics& statics = world.Statics<ToastStatics>();
    if (!statics.installed) {
        statics.installed = true;
        // The statics live as long as the world, and its hooks never run after that.
        world.AddFrameHook(FramePhase::Input, [&statics, &world] {
            const Toast* shown = statics.queue.current();
            if (shown != nullptr && shown->id == statics.drawnId) {
                statics.queue.Update(world.clock().unscaledDeltaTime);
            }
        });
        world.AddFrameHook(FramePhase::Render, [&statics] {
            const Toast* shown = statics.queue.current();
            statics.drawnId = shown != nullptr ? shown->id : 0;
        });
    }
    return statics.queue;
}

bool Toasts::Show(std::string message, float duration) {
    return Of(World::Require()).Show(std::move(message), duration);
}

const Toast* Toasts::current() {
    return Of(World::Require()).current();
}

}  // namespace engine
