/*
 * Builds a timeline out of timed steps and moves those steps whenever the timeline's own clock
 * moves. The building calls pass through CanChange, keep the list sorted by start time and stretch
 * the duration to fit; they are refused once playback has begun. From then on the base class's
 * walk calls Apply, which turns loop time or eased progress into a timeline time and hands steps
 * to Visit to be sought or rewound. RewindValues resets the steps between loops, and OnKilled ends
 * them along with the timeline.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweeners.h"

namespace engine::tween::detail {

// A nested sequence is locked as well, because its parent computed its own duration from this
// one's length when it was added.
bool SequenceCore::CanChange(std::string_view operation) const {
    if (parent() != nullptr) {
        log::Warning("Sequence.{}: this sequence is inside another one; build it before adding it",
                     operation);
        return false;
    }
    if (advanced() || ended()) {
        log::Warning(
            "Sequence.{}: the sequence has started playing; build it in the frame it is made",
            operation);
        return false;
    }
    return true;
}

// All checks come before the first change to the timeline, so a refused step leaves it as it was.
// A null step, which an ended handle gives, is reported as already ended.
bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> step, std::string_view operation) {
    if (!CanChange(operation)) {
        return false;
    }
    if (!step || step->ended()) {
        log::Warning("Sequence.{}: the tween has already ended", operation);
        return false;
    }
    if (step.get() == this) {
        log::Warning("Sequence.{}: a sequence can't contain itself", operation);
        return false;
    }
    if (step->parent() != nullptr) {
        log::Warning("Sequence.{}: the tween is already in a sequence", operation);
        return false;
    }
    if (step->advanced()) {
        log::Warning("Sequence.{}: the tween has started playing; add it in the frame it is made",
                     operation);
        return false;
    }
    if (step->loops() < 0) {
        log::Warning("Sequence.{}: a tween that loops forever plays once inside a sequence",
                     operation);
        // Must happen before SetParent, since SetLoops refuses any tween that has a parent.
        step->SetLoops(1);
    }
    at = std::max(at, 0.0);
    step->SetParent(this);
    // Finds the first step that starts later than `at`, so equal starts keep their order: adding
    // at 1 to starts 0, 1, 2 lands between 1 and 2.
    const auto place = std::upper_bound(steps_.begin(), steps_.end(), at,
                                        [](double time, const Step& s) { return time < s.start; });
    // Read before `step` is moved from. With a 0.5 s delay and two 1 s loops, a step added at 2
    // ends at 4.5, and a shorter timeline grows to that.
    const double end = at + step->totalLength();
    steps_.insert(place, Step{at, std::move(step)});
    lastStart_ = at;
    SetDuration(std::max(duration(), end));
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> call,
                                  std::string_view operation) {
    return Insert(at, std::make_shared<CallbackTweener>(std::move(call)), operation);
}

// No step is stored: the longer duration alone makes the next Append start later. The last start
// is untouched, so Join still lines up with the step added last.
bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("AppendInterval")) {
        return false;
    }
    SetDuration(duration() + std::max(seconds, 0.0));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanChange("PrependInterval")) {
        return false;
    }
    seconds = std::max(seconds, 0.0);
    for (Step& step : steps_) {
        step.start += seconds;
    }
    // Keeps a later Join aligned with the last step, which has just moved by the same amount.
    lastStart_ += seconds;
    SetDuration(duration() + seconds);
    return true;
}

void SequenceCore::ForEachStep(const std::function<void(TweenCore&)>& visit) {
    for (const Step& step : steps_) {
        visit(*step.tween);
    }
}

bool SequenceCore::Apply(float eased, float /*linear*/) {
    const double length = duration();
    // A linear timeline uses the clock's own time, so steps start and end on the very frame
    // their time comes. At (or past) the end every step is put at its own end, whatever
    // rounding did to the sum of their lengths.
    bool atEnd;
    double to;
    if (ease == Ease::Linear) {
        to = std::clamp(loopTime(), 0.0, length);
        atEnd = to >= length;
    } else {
        // Curves that overshoot have no timeline beyond the end, so any progress of 1 or more
        // counts as the end, and progress below 0 is clamped to the start.
        atEnd = eased >= 1.0f;
        to = atEnd ? length : std::clamp(static_cast<double>(eased) * length, 0.0, length);
    }
    const bool backward = to < lastTime_;
    lastTime_ = to;
    // Steps cannot be added once the sequence moves, so the list is stable while callbacks run.
    if (backward) {
        // With steps at 0 and 1 on one target, going from 1.5 back to 0.5 rewinds the second step
        // first, so the first one writes the final value.
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
            if (!Visit(*step, to, atEnd)) {
                // Still true, because false would tell ApplyStep that the target is gone;
                // ApplyStep checks the state itself.
                return true;
            }
        }
    } else {
        for (Step& step : steps_) {
            if (!Visit(step, to, atEnd)) {
                return true;
            }
        }
    }
    return true;
}

bool SequenceCore::Visit(Step& step, double to, bool atEnd) {
    TweenCore& tween = *step.tween;
    if (tween.state() == State::Killed || tween.stopped()) {
        return true;
    }
    const double end = tween.totalLength();
    // Time on the step's own clock, its delay included: a step starting at 2 is at 0.5 when the
    // timeline is at 2.5.
    const double local = atEnd ? end : to - step.start;
    if (local < 0.0) {
        // Not reached yet, or moved back before it.
        if (tween.state() != State::Waiting) {
            tween.Rewind();
        }
    } else if (tween.state() != State::Completed || local < end) {
        tween.SeekTo(std::min(local, end));
    }
    return state() == State::Running;
}

void SequenceCore::RewindValues() {
    // Last first, so the earliest step that touched a target leaves its start value there.
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        step->tween->Rewind();
    }
    // Without this, a restart from 2.0 to 0.3 would look like a backward move and visit the steps
    // in reverse.
    lastTime_ = 0.0;
}

// Steps that had already completed become killed too, since Kill treats a tween with a parent that
// way.
void SequenceCore::OnKilled() {
    for (const Step& step : steps_) {
        step.tween->Kill();
    }
}

}  // namespace engine::tween::detail
