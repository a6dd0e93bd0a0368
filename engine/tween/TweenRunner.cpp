#include "engine/tween/TweenRunner.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {
namespace {

int StopMatching(TweenCore& tween, const std::function<bool(const TweenCore&)>& matches,
                 bool complete) {
    if (!tween.active()) {
        return 0;
    }
    if (matches(tween)) {
        if (complete) {
            tween.Complete();
        } else {
            tween.Kill();
        }
        return 1;
    }
    int stopped = 0;
    tween.ForEachStep([&](TweenCore& step) { stopped += StopMatching(step, matches, complete); });
    return stopped;
}

}  // namespace

TweenRunner& TweenRunner::Of(World& world) {
    TweenRunner& runner = world.Statics<TweenRunner>();
    if (!runner.hooked_) {
        runner.hooked_ = true;
        // The runner lives in the world's statics, so it outlasts every frame of the world.
        world.AddFrameHook(FramePhase::Tweens, [&runner, &world] { runner.Step(world.clock()); });
    }
    return runner;
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    tween->SetRunner(this);
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Step(const FrameClock& clock) {
    // Tweens added by callbacks during the pass land past `count` and wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& tween = *tweens_[i];
        if (tween.ended() || tween.parent() != nullptr) {
            continue;
        }
        try {
            tween.Advance(tween.unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
        } catch (const std::exception& error) {
            log::Error("A tween callback threw ({}); the tween is killed", error.what());
            tween.Kill();
        } catch (...) {
            log::Error("A tween callback threw; the tween is killed");
            tween.Kill();
        }
    }
    if (dirty_) {
        dirty_ = false;
        std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& tween) {
            return tween->ended() || tween->parent() != nullptr;
        });
    }
}

int TweenRunner::Stop(const std::function<bool(const TweenCore&)>& matches, bool complete) {
    int stopped = 0;
    // Completing runs callbacks, which may add tweens; those are not looked at.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Only the sweep frees tweens, and it does not run here, so the reference holds.
        TweenCore& tween = *tweens_[i];
        if (tween.parent() == nullptr) {
            stopped += StopMatching(tween, matches, complete);
        }
    }
    return stopped;
}

std::size_t TweenRunner::activeCount() const noexcept {
    std::size_t count = 0;
    for (const auto& tween : tweens_) {
        if (!tween->ended() && tween->parent() == nullptr) {
            ++count;
        }
    }
    return count;
}

}  // namespace engine::tween::detail
