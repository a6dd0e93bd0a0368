/*
 * Forwards calls made on handles to the cores that hold the real state. Each call first locks the
 * handle's weak pointer, which also keeps the core alive until the call returns, even if a
 * callback drops the last other reference. On a core that is gone, plain handle calls do nothing
 * and queries give false or 0, while sequence building calls log a warning and still return the
 * handle for chaining. The rules on what may change, and when, are enforced in the cores.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using tween::detail::SequenceCore;
using tween::detail::TweenCore;

// --- TweenHandle --------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
    // The lock alone isn't enough: a core can outlive its end while something still holds it, so
    // its state is asked too.
    const auto tween = core();
    return tween && tween->active();
}

bool TweenHandle::IsPlaying() const {
    const auto tween = core();
    return tween && tween->active() && !tween->paused;
}

float TweenHandle::elapsed() const {
    // The core counts in double; only the value handed out is narrowed to float.
    const auto tween = core();
    return tween ? static_cast<float>(tween->elapsed()) : 0.0f;
}

float TweenHandle::duration() const {
    const auto tween = core();
    return tween ? static_cast<float>(tween->duration()) : 0.0f;
}

void TweenHandle::Kill() {
    if (const auto tween = core()) {
        tween->Kill();
    }
}

void TweenHandle::Complete() {
    if (const auto tween = core()) {
        tween->Complete();
    }
}

void TweenHandle::Pause() {
    if (const auto tween = core()) {
        // Only sets a flag that Advance checks. A sequence moves its steps through SeekTo, which
        // doesn't look at it.
        tween->paused = true;
    }
}

void TweenHandle::Play() {
    if (const auto tween = core()) {
        tween->paused = false;
    }
}

void TweenHandle::SetEaseOf(Ease ease, float overshoot) {
    if (const auto tween = core()) {
        // Both values are replaced together, so choosing a curve without an overshoot puts the
        // default overshoot back.
        tween->ease = ease;
        tween->overshoot = overshoot;
    }
}

void TweenHandle::SetDelayOf(float seconds) {
    if (const auto tween = core()) {
        // Goes through a setter, unlike the plain fields, because the core clamps the value and
        // refuses it for a step of a sequence.
        tween->SetDelay(seconds);
    }
}

void TweenHandle::SetLoopsOf(int count) {
    if (const auto tween = core()) {
        tween->SetLoops(count);
    }
}

void TweenHandle::SetUnscaledOf(bool unscaled) {
    if (const auto tween = core()) {
        tween->unscaled = unscaled;
    }
}

void TweenHandle::SetOnCompleteOf(std::function<void()> call) {
    if (const auto tween = core()) {
        // Replaces any earlier callback rather than adding to it; an empty function removes it.
        tween->onComplete = std::move(call);
    }
}

void TweenHandle::SetOnUpdateOf(std::function<void()> call) {
    if (const auto tween = core()) {
        tween->onUpdate = std::move(call);
    }
}

void TweenHandle::SetTargetOf(const Object& target) {
    if (const auto tween = core()) {
        // Besides renaming what the tween is found by, this turns on the check that ends it when
        // the object is destroyed.
        tween->SetTarget(target);
    }
}

void TweenHandle::SetIdOf(std::string id) {
    if (const auto tween = core()) {
        tween->id = std::move(id);
    }
}

// --- Sequence -----------------------------------------------------------------------------

namespace {

// The sequence behind a handle, or null (logged) when it is gone.
std::shared_ptr<SequenceCore> SequenceOf(const Sequence& sequence, const char* operation) {
    // Returns an owning pointer, so the sequence can't disappear between this check and the
    // caller's use of it.
    auto tween = sequence.core();
    if (!tween) {
        log::Warning("Sequence.{}: the sequence has ended", operation);
        return nullptr;
    }
    // Sequence handles are only ever made around sequences.
    return std::static_pointer_cast<SequenceCore>(std::move(tween));
}

}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (const auto sequence = SequenceOf(*this, "Append")) {
        // An ended tween may give null here; the core's Insert logs that and leaves the timeline
        // alone. The result is ignored because failures are already logged.
        sequence->Append(tween.core());
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (const auto sequence = SequenceOf(*this, "Join")) {
        sequence->Join(tween.core());
    }
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    if (const auto sequence = SequenceOf(*this, "Insert")) {
        // The operation name is passed down so that warnings name the call the user made. Negative
        // times are clamped to 0 by the core.
        sequence->Insert(static_cast<double>(atTime), tween.core(), "Insert");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto sequence = SequenceOf(*this, "AppendInterval")) {
        // A negative wait counts as 0, so the timeline never gets shorter.
        sequence->AppendInterval(static_cast<double>(seconds));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (const auto sequence = SequenceOf(*this, "PrependInterval")) {
        sequence->PrependInterval(static_cast<double>(seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (const auto sequence = SequenceOf(*this, "AppendCallback")) {
        // Uses the core's double duration, not the handle's float one, so the callback sits
        // exactly at the current end without rounding. It also becomes the step a following Join
        // lines up with.
        sequence->InsertCallback(sequence->duration(), std::move(call), "AppendCallback");
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> call) {
    if (const auto sequence = SequenceOf(*this, "InsertCallback")) {
        sequence->InsertCallback(static_cast<double>(atTime), std::move(call), "InsertCallback");
    }
    return *this;
}

}  // namespace engine
