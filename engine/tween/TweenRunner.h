#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
class World;
}

namespace engine::tween::detail {

class TweenCore;

// The tweens of one world that run on their own (steps of sequences run inside their
// sequence), advanced once per frame in the world's tween phase, in the order they were made.
//
// Timing: a tween made before the tween phase of a frame (in Update, say) moves by that
// frame's delta in that same phase. One made during the pass (by a callback) starts with the
// next frame. Tweens that end during the pass are only marked; the list is swept after it.
// A callback that throws is logged and its tween (its whole sequence, for a step) is killed;
// the pass goes on.
class TweenRunner {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The runner of `world`, hooked into its frame on first use.
    static TweenRunner& Of(World& world);

    // Takes a new tween; it runs from the next tween phase on.
    void Add(std::shared_ptr<TweenCore> tween);
    // Advances every running tween by the clock's scaled or real delta.
    void Step(const FrameClock& clock);

    // Kills (or completes) the tweens, and steps of sequences, that `matches` picks; returns
    // how many.
    int Stop(const std::function<bool(const TweenCore&)>& matches, bool complete);
    // Tweens that run on their own and have not ended.
    [[nodiscard]] std::size_t activeCount() const noexcept;

    // A tween ended or joined a sequence; the next sweep drops it.
    void MarkDirty() noexcept { dirty_ = true; }

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool hooked_ = false;
    bool dirty_ = false;
};

}  // namespace engine::tween::detail
