#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

// A timeline of steps (tweens, nested sequences, callbacks) that each start at a set time.
// The sequence's clock, eased by its own curve (linear unless told otherwise), gives the time
// on the timeline; each step is moved to that time minus its start. Moving forward visits the
// steps in start order, so a step that ends at the moment the next one starts has put its end
// value on the target before the next one captures its start values. No time is lost at a
// boundary: a frame that crosses one plays the rest of it into the next step.
//
// Steps are owned by the sequence and only it moves them. A sequence can be changed until it
// first moves; a step can be added only before it first moves.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Adds `step` to start `at` seconds into the timeline; false (logged) when it can't be.
    // `operation` names the call in the message.
    bool Insert(double at, std::shared_ptr<TweenCore> step, std::string_view operation);
    bool Append(std::shared_ptr<TweenCore> step) {
        return Insert(duration(), std::move(step), "Append");
    }
    // Starts with the step added last.
    bool Join(std::shared_ptr<TweenCore> step) {
        return Insert(lastStart_, std::move(step), "Join");
    }
    bool InsertCallback(double at, std::function<void()> call, std::string_view operation);
    bool AppendInterval(double seconds);
    // Moves every step later by `seconds`.
    bool PrependInterval(double seconds);

    void ForEachStep(const std::function<void(TweenCore&)>& visit) override;

protected:
    bool Apply(float eased, float linear) override;
    void RewindValues() override;
    [[nodiscard]] bool ObservesEachLoop() const noexcept override { return true; }
    void OnKilled() override;

private:
    struct Step {
        double start;
        std::shared_ptr<TweenCore> tween;
    };

    [[nodiscard]] bool CanChange(std::string_view operation) const;
    // Moves one step to timeline time `to`; false when that ended this sequence.
    bool Visit(Step& step, double to, bool atEnd);

    // In start order; steps with the same start keep the order they were added in.
    std::vector<Step> steps_;
    double lastStart_ = 0.0;
    // Timeline time of the last Apply, to tell forward from backward.
    double lastTime_ = 0.0;
};

}  // namespace engine::tween::detail
