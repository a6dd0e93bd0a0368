#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

// Handle to a sequence: a timeline of tweens, intervals and callbacks played as one tween,
// with its own delay, curve (Linear unless told otherwise, applied over the whole timeline),
// loops, time and OnComplete. Each step starts from where the steps before it left its target,
// and a frame that crosses from one step into the next plays its whole time.
//
// Build it in the frame it is made: once it has started playing it can't be changed. A tween
// added to it stops running on its own; it must not have started playing yet. Every call
// that can't be done is logged and changes nothing.
class Sequence final : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    // Wraps a sequence the library made.
    explicit Sequence(const std::shared_ptr<tween::detail::TweenCore>& core) : TweenOptions(core) {}

    // Adds `tween` at the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // Adds `tween` to start with the one added last.
    Sequence& Join(const TweenHandle& tween);
    // Adds `tween` to start `atTime` seconds into the timeline, over whatever plays there.
    Sequence& Insert(float atTime, const TweenHandle& tween);
    // Adds a wait at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    // Adds a wait at the start: everything already added moves later.
    Sequence& PrependInterval(float seconds);
    // Calls `call` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> call);
    // Calls `call` when the timeline reaches `atTime`.
    Sequence& InsertCallback(float atTime, std::function<void()> call);
};

}  // namespace engine
