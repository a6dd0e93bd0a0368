#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine::tween::detail {

class TweenRunner;
class SequenceCore;

// What every tween and sequence shares: its options, its clock and the walk along it.
//
// A tween's clock starts at 0 when it is created and runs through its delay, then through
// each loop. Start values are captured the first time the clock passes the delay, so a tween
// that waits (or that a sequence starts late) starts from wherever its target is by then.
// When the clock reaches the end the target gets exactly the end value, OnUpdate runs, then
// OnComplete, all in the same step. Restart loops go back to the values captured at the start.
//
// A tween whose target is gone ends quietly: no callback, no message.
class TweenCore {
public:
    enum class State : std::uint8_t {
        // Created; its clock has not passed the delay yet.
        Waiting,
        // Start values captured; playing.
        Running,
        // Reached its end (in its sequence's current loop, for a step of a sequence).
        Completed,
        // Stopped for good: killed, or its target went away.
        Killed,
    };

    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Options. Delay and loops of a step of a sequence are fixed once it is added.
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    // Advance by real time rather than scaled time (ignored for steps of a sequence).
    bool unscaled = false;
    bool paused = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Name that KillById finds.
    std::string id;

    [[nodiscard]] State state() const noexcept { return state_; }
    // Completed or killed: nothing will happen to it any more.
    [[nodiscard]] bool ended() const noexcept {
        return state_ == State::Completed || state_ == State::Killed;
    }
    [[nodiscard]] bool started() const noexcept { return started_; }
    // Killed or completed from outside its sequence: the sequence leaves it alone from then on.
    [[nodiscard]] bool stopped() const noexcept { return stopped_; }
    // Still doing something or still part of a sequence that is; what handles report.
    [[nodiscard]] bool active() const noexcept;
    // Its clock was moved at least once.
    [[nodiscard]] bool advanced() const noexcept { return advanced_; }
    // The sequence that owns it, or null for a tween that runs on its own.
    [[nodiscard]] SequenceCore* parent() const noexcept { return parent_; }

    [[nodiscard]] float delay() const noexcept { return delay_; }
    // Length of one loop.
    [[nodiscard]] double duration() const noexcept { return duration_; }
    // -1 repeats forever.
    [[nodiscard]] int loops() const noexcept { return loops_; }
    void SetDelay(float seconds);
    void SetLoops(int count);
    // Length of the whole clock: delay and every loop; meaningless for infinite loops.
    [[nodiscard]] double totalLength() const noexcept;
    // Seconds played past the delay, loops included.
    [[nodiscard]] double elapsed() const noexcept;

    // Kill by target: the object named at creation (or by SetTarget) and, when that is a
    // component, its game object.
    void SetTarget(const Object& target);
    [[nodiscard]] bool HasTarget(ObjectId object) const noexcept {
        return !object.IsNull() && (object == target_ || object == targetOwner_);
    }

    // Moves the clock on by `seconds` (a tween that runs on its own, once per frame).
    void Advance(double seconds);
    // Moves the clock to `time` and applies the value there, firing what it passes.
    void SeekTo(double time);
    // Jumps to the end value and runs OnComplete; for infinite loops, ends the current loop.
    void Complete();
    // Stops where it is; no callback runs.
    void Kill();
    // Back to the start values with its loops undone and waiting to be reached again, for a
    // sequence that restarts or moves back before it. Start values stay captured.
    void Rewind();

    // Calls `visit` for each step of a sequence (not for their steps).
    virtual void ForEachStep(const std::function<void(TweenCore&)>& /*visit*/) {}

    // Wiring done by the runner and by sequences.
    void SetRunner(TweenRunner* runner) noexcept { runner_ = runner; }
    void SetParent(SequenceCore* parent);
    void SetDuration(double seconds) noexcept;

protected:
    // Seconds into the current loop at the Apply in progress (the loop's length at its end).
    [[nodiscard]] double loopTime() const noexcept { return loopTime_; }
    // Names the tweened object for kill by target.
    void SetSubject(const Object& subject);
    // Captures the start values; false when the target is gone.
    virtual bool Begin() { return true; }
    // Sets the target's value for a progress of `eased` (the curve applied; back curves go
    // outside 0..1) at the plain fraction `linear` of the loop; false when the target is gone.
    // Both are exactly 1 at the end.
    virtual bool Apply(float eased, float linear) = 0;
    // Puts the start values back (a sequence rewinds its steps, last first).
    virtual void RewindValues() { Apply(0.0f, 0.0f); }
    // A sequence has things to do at the end of each loop; a plain tween does not.
    [[nodiscard]] virtual bool ObservesEachLoop() const noexcept { return false; }
    // Also stops what it owns.
    virtual void OnKilled() {}

private:
    // Apply, killing the tween when its target is gone; false when the tween no longer runs
    // after it (killed, or ended by a callback of a step of a sequence).
    bool ApplyStep(float eased, float linear);
    void End(State state);
    // Ends as completed, then runs the completion callback.
    void Finish();
    // Captures start values on the first pass of the delay; false when the tween ended.
    bool EnsureStarted();
    [[nodiscard]] bool UserTargetAlive() const noexcept;

    float delay_ = 0.0f;
    double duration_ = 0.0;
    int loops_ = 1;
    ObjectId target_;
    ObjectId targetOwner_;
    // Checked each step when set by SetTarget (the tweened object is checked by the tweener).
    bool checkTarget_ = false;

    State state_ = State::Waiting;
    bool started_ = false;
    bool advanced_ = false;
    bool stopped_ = false;
    double position_ = 0.0;
    double loopTime_ = 0.0;
    std::int64_t finishedLoops_ = 0;
    TweenRunner* runner_ = nullptr;
    SequenceCore* parent_ = nullptr;
};

}  // namespace engine::tween::detail
