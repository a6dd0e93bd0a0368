/*
 * Pulses the object's scale with a routine that lives from enabling to disabling. AnimateScale
 * loops for ever, awaiting Ramp for each change of size and a short rest after it.
 */
#include "game/screens/LoadingAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

constexpr float kRest = 0.1f;

}  // namespace

void LoadingAnimation::OnEnable() {
    originalScale = transform()->localScale();
    animation_ = engine::StartRoutine(*this, AnimateScale());
}

void LoadingAnimation::OnDisable() {
    engine::StopRoutine(animation_);
    // Restored after the stop, or the next OnEnable would record a half-grown scale as the rest
    // scale.
    transform()->SetLocalScale(originalScale);
}

engine::Routine LoadingAnimation::Ramp(glm::vec3 from, glm::vec3 to) {
    float t = 0.0f;
    // A duration of zero or less skips the loop, and with it the division.
    while (t < animationDuration) {
        // The frame shows the time before its own step, so a ramp starts exactly at `from`.
        transform()->SetLocalScale(from +
                                   (to - from) * std::clamp(t / animationDuration, 0.0f, 1.0f));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine LoadingAnimation::AnimateScale() {
    const glm::vec3 rest = originalScale;
    const glm::vec3 peak = rest * scaleMultiplier;
    while (true) {
        co_await Ramp(rest, peak);
        // The last frame of a ramp falls short of its end, so the exact value is set here.
        transform()->SetLocalScale(peak);
        co_await engine::WaitForSeconds(kRest);
        co_await Ramp(peak, rest);
        transform()->SetLocalScale(rest);
        co_await engine::WaitForSeconds(kRest);
    }
}
