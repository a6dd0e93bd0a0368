#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace tween::detail {
class TweenCore;
}

// How a tween with more than one loop starts the next: back at the values it started from.
enum class LoopType : std::uint8_t { Restart };

// Handle to a tween or a sequence. It does not own it: the tween runs whether or not a handle
// is kept, and once it has ended every call on the handle does nothing (and IsActive says so).
// A tween inside a sequence is driven by its sequence: it is active as long as the sequence is,
// and pausing it does nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Still running, waiting for its delay, or paused; false once completed or killed.
    [[nodiscard]] bool IsActive() const;
    // Active and not paused.
    [[nodiscard]] bool IsPlaying() const;
    // Seconds played past the delay, loops included.
    [[nodiscard]] float elapsed() const;
    // Length of one loop.
    [[nodiscard]] float duration() const;

    // Stops it where it is: the target keeps its current value and OnComplete does not run.
    void Kill();
    // Puts the end value on the target, runs OnComplete, and ends it. A tween that loops
    // forever ends at the end of its current loop.
    void Complete();
    void Pause();
    void Play();

    // The tween itself, for the library's own use; null once it is gone.
    [[nodiscard]] std::shared_ptr<tween::detail::TweenCore> core() const { return core_.lock(); }

protected:
    explicit TweenHandle(const std::shared_ptr<tween::detail::TweenCore>& core) : core_(core) {}

    void SetEaseOf(Ease ease, float overshoot);
    void SetDelayOf(float seconds);
    void SetLoopsOf(int count);
    void SetUnscaledOf(bool unscaled);
    void SetOnCompleteOf(std::function<void()> call);
    void SetOnUpdateOf(std::function<void()> call);
    void SetTargetOf(const Object& target);
    void SetIdOf(std::string id);

private:
    std::weak_ptr<tween::detail::TweenCore> core_;
};

// The options every tween and sequence takes, each returning the handle for chaining. They
// can be changed while the tween runs and count from its next step; the delay and loops of
// a tween inside a sequence are fixed once it is added.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    // Curve of the progress: OutQuad unless told otherwise for tweens, Linear for sequences.
    Self& SetEase(Ease ease) { return SetEase(ease, kDefaultOvershoot); }
    // Curve with the overshoot of the back curves.
    Self& SetEase(Ease ease, float overshoot) {
        SetEaseOf(ease, overshoot);
        return Chain();
    }
    // Seconds to wait before starting; start values are captured when it is over.
    Self& SetDelay(float seconds) {
        SetDelayOf(seconds);
        return Chain();
    }
    // Plays `count` times (-1 forever; 0 counts as 1). Restart is the only kind of loop.
    Self& SetLoops(int count, LoopType /*type*/ = LoopType::Restart) {
        SetLoopsOf(count);
        return Chain();
    }
    // Advances by real time when true, so it runs while the time scale is 0 (a scaled tween
    // does not move at all then). Steps of a sequence follow their sequence's time.
    Self& SetUpdate(bool unscaledTime) {
        SetUnscaledOf(unscaledTime);
        return Chain();
    }
    // Runs once it has reached its end, in the same step.
    Self& OnComplete(std::function<void()> call) {
        SetOnCompleteOf(std::move(call));
        return Chain();
    }
    // Runs after each step that changed the value (not while waiting for the delay).
    Self& OnUpdate(std::function<void()> call) {
        SetOnUpdateOf(std::move(call));
        return Chain();
    }
    // The object KillTweensOf finds it by, instead of the tweened one. It also ends quietly
    // when that object is destroyed.
    Self& SetTarget(const Object& target) {
        SetTargetOf(target);
        return Chain();
    }
    // A name KillById finds it by.
    Self& SetId(std::string id) {
        SetIdOf(std::move(id));
        return Chain();
    }

protected:
    using TweenHandle::TweenHandle;

private:
    Self& Chain() { return static_cast<Self&>(*this); }
};

// Handle to one tween (see Tweens.h for how to make one).
class Tween final : public TweenOptions<Tween> {
public:
    Tween() = default;
    // Wraps a tween the library made.
    explicit Tween(const std::shared_ptr<tween::detail::TweenCore>& core) : TweenOptions(core) {}
};

}  // namespace engine
