/*
 * Runs the clock shared by tweens and sequences, from the delay through the loops to the end.
 * Advance adds frame time for a tween on its own, while a sequence calls SeekTo on its steps
 * directly; both lead to SeekTo, which finds the loop, eases the progress and applies it through
 * the virtual Apply. Callbacks and lost targets can end a tween in the middle of a step, so the
 * state is checked again after the calls that may do so. Ending marks the runner dirty unless a
 * parent sequence drives the tween.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenRunner.h"

namespace engine::tween::detail {

bool TweenCore::active() const noexcept {
    // A completed step still counts as active while its sequence is, because a loop or a backward
    // move can play it again.
    if (parent_ != nullptr) {
        return state_ != State::Killed && !stopped_ && parent_->active();
    }
    return !ended();
}

void TweenCore::SetDelay(float seconds) {
    // The parent's duration was computed from this delay when the step was added, so a later
    // change would leave the two out of step.
    if (parent_ != nullptr) {
        log::Warning(
            "Can't change the delay of a tween inside a sequence; set it before adding it");
        return;
    }
    delay_ = std::max(seconds, 0.0f);
}

void TweenCore::SetLoops(int count) {
    if (parent_ != nullptr) {
        log::Warning(
            "Can't change the loops of a tween inside a sequence; set them before adding it");
        return;
    }
    // Any negative count is stored as -1 and 0 becomes 1, so -5 loops forever.
    loops_ = count < 0 ? -1 : std::max(count, 1);
}

double TweenCore::totalLength() const noexcept {
    // A 0.5 s delay and three 2 s loops give 6.5. Infinite loops count as one here.
    return static_cast<double>(delay_) + duration_ * std::max(loops_, 1);
}

double TweenCore::elapsed() const noexcept {
    return std::max(position_ - static_cast<double>(delay_), 0.0);
}

void TweenCore::SetTarget(const Object& target) {
    SetSubject(target);
    checkTarget_ = true;
}

void TweenCore::SetSubject(const Object& subject) {
    target_ = subject.id();
    // A component's tween also remembers the game object, so killing by either one finds it. Ids
    // are stored rather than pointers, so a destroyed object leaves nothing dangling.
    const auto* component = dynamic_cast<const Component*>(&subject);
    targetOwner_ = component != nullptr && component->gameObject() != nullptr
                       ? component->gameObject()->id()
                       : ObjectId{};
}

void TweenCore::SetParent(SequenceCore* parent) {
    parent_ = parent;
    // The runner drops it from its own list: the sequence drives it from now on.
    if (runner_ != nullptr) {
        runner_->MarkDirty();
    }
}

void TweenCore::SetDuration(double seconds) noexcept {
    duration_ = std::max(seconds, 0.0);
}

void TweenCore::Advance(double seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    // A zero step doesn't even start a tween that has no delay.
    if (ended() || paused || !(seconds > 0.0)) {
        return;
    }
    SeekTo(position_ + seconds);
}

void TweenCore::SeekTo(double time) {
    if (state_ == State::Killed) {
        return;
    }
    if (!UserTargetAlive()) {
        Kill();
        return;
    }
    advanced_ = true;
    position_ = std::max(time, 0.0);
    const auto delay = static_cast<double>(delay_);
    // The delay test comes first, so start values aren't captured while the tween is still
    // waiting.
    if (position_ < delay || !EnsureStarted()) {
        return;
    }

    const double played = position_ - delay;
    const std::int64_t loopCount = std::max(loops_, 1);
    // These defaults describe a tween of zero length: it finishes at once, even when set to loop
    // forever, and never reaches the divisions by the duration.
    bool finished = true;
    std::int64_t loop = loopCount - 1;
    double local = 0.0;
    if (duration_ > 0.0 && played < duration_) {
        // Within the first loop, the usual case: no division needed to find the loop.
        finished = false;
        loop = 0;
        local = played;
    } else if (duration_ > 0.0) {
        // With a 0.5 s delay and three 2 s loops, time 5 gives 4.5 played, 2 whole loops, and 0.5
        // s into loop 2 (counted from 0). At 6.5 the count is 3, so it finishes and the loop stays
        // at 2.
        const double loopsPlayed = std::floor(played / duration_);
        finished = loops_ >= 0 && loopsPlayed >= static_cast<double>(loopCount);
        if (!finished) {
            loop = static_cast<std::int64_t>(loopsPlayed);
            local = played - loopsPlayed * duration_;
        }
    }

    if (loop > finishedLoops_ && ObservesEachLoop()) {
        // Each restart passed finishes the loop that ended (its last steps and callbacks)
        // before going back to the start.
        while (finishedLoops_ < loop) {
            loopTime_ = duration_;
            if (!ApplyStep(1.0f, 1.0f)) {
                return;
            }
            ++finishedLoops_;
            RewindValues();
            if (state_ != State::Running) {
                return;
            }
        }
    }
    // Also set for plain tweens, which skip the walk above, and lowered when the clock moves back
    // into an earlier loop.
    finishedLoops_ = loop;

    loopTime_ = finished ? duration_ : local;
    const float linear =
        finished ? 1.0f : std::clamp(static_cast<float>(local / duration_), 0.0f, 1.0f);
    const float eased = finished ? 1.0f : EaseValue(ease, linear, overshoot);
    if (!ApplyStep(eased, linear)) {
        return;
    }
    if (onUpdate) {
        // The callback may kill or complete this tween; returning then keeps Finish from running a
        // second time.
        onUpdate();
        if (state_ != State::Running) {
            return;
        }
    }
    if (finished) {
        Finish();
    }
}

void TweenCore::Complete() {
    if (state_ == State::Killed) {
        return;
    }
    if (parent_ != nullptr) {
        // Set before the Completed check, so a step that already finished is also left alone by
        // its sequence from now on.
        stopped_ = true;
    }
    if (state_ == State::Completed) {
        return;
    }
    if (!UserTargetAlive()) {
        Kill();
        return;
    }
    advanced_ = true;
    // Captures start values if the delay hasn't passed yet, so completing early still works from
    // the target's present state.
    if (!EnsureStarted()) {
        return;
    }
    loopTime_ = duration_;
    if (!ApplyStep(1.0f, 1.0f)) {
        return;
    }
    // Makes elapsed report the full length, though loops not yet played were skipped.
    position_ = totalLength();
    Finish();
}

bool TweenCore::ApplyStep(float eased, float linear) {
    if (!Apply(eased, linear)) {
        Kill();
        return false;
    }
    // A step's callback inside Apply may have ended this tween already.
    return state_ == State::Running;
}

void TweenCore::Finish() {
    // The state changes before the callback runs, so a Complete called from inside it returns
    // early instead of running it again.
    End(State::Completed);
    if (onComplete) {
        onComplete();
    }
}

void TweenCore::Kill() {
    if (state_ == State::Killed) {
        return;
    }
    if (parent_ != nullptr) {
        // A completed step goes on to Killed, so no later loop can revive it; a completed tween on
        // its own stays Completed.
        stopped_ = true;
    } else if (state_ == State::Completed) {
        return;
    }
    End(State::Killed);
    OnKilled();
}

void TweenCore::Rewind() {
    // A tween that never started has no captured values to put back. started_ stays set below, so
    // the next pass reuses the first captured values instead of calling Begin again.
    if (state_ == State::Killed || stopped_ || !started_) {
        return;
    }
    state_ = State::Waiting;
    position_ = 0.0;
    loopTime_ = 0.0;
    finishedLoops_ = 0;
    RewindValues();
}

void TweenCore::End(State state) {
    state_ = state;
    if (runner_ != nullptr && parent_ == nullptr) {
        runner_->MarkDirty();
    }
}

bool TweenCore::EnsureStarted() {
    if (!started_) {
        started_ = true;
        state_ = State::Running;
        // Begin fails when the target is already gone, which ends the tween without callbacks.
        if (!Begin()) {
            Kill();
            return false;
        }
        return true;
    }
    // Waiting again after a rewind, or a step its sequence moved back into.
    state_ = State::Running;
    return true;
}

bool TweenCore::UserTargetAlive() const noexcept {
    // Looks only at an object given through SetTarget; without one this is true.
    return !checkTarget_ || Object::Resolve(target_) != nullptr;
}

}  // namespace engine::tween::detail
