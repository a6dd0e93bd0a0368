#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Routines.h"

// A waiting indicator that pulses: it grows to `scaleMultiplier` times its rest scale and
// shrinks back, each in `animationDuration` seconds of game time, resting 0.1 s at each end.
// It records its rest scale whenever it is enabled, so enable it at rest.
class LoadingAnimation : public engine::Behaviour {
public:
    // Peak scale relative to the rest scale.
    float scaleMultiplier = 1.5f;
    // Seconds of one grow or one shrink.
    float animationDuration = 0.5f;
    // The rest scale, recorded when enabled.
    glm::vec3 originalScale{1.0f};
    // Not read.
    bool scalingUp = true;

    template <class V>
    void Fields(V& v) {
        v("scaleMultiplier", scaleMultiplier);
        v("animationDuration", animationDuration);
        v("originalScale", originalScale);
        v("scalingUp", scalingUp);
    }

protected:
    void OnEnable() override;
    // Disabling alone would leave the routine running, so it is stopped here.
    void OnDisable() override;

private:
    // The pulse, until stopped.
    engine::Routine AnimateScale();
    // One grow or shrink from `from` to `to`.
    engine::Routine Ramp(glm::vec3 from, glm::vec3 to);

    engine::RoutineHandle animation_;
};
