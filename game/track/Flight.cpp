/*
 * Shared flight arithmetic, plus a take-off sound that is skipped without a sound manager.
 */
#include "game/track/Flight.h"

#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "game/core/SoundManager.h"

glm::vec3 FlightPoint(const engine::AnimationCurve& curve, float height, const glm::vec3& from,
                      const glm::vec3& to, float t) {
    const glm::vec3 ground = engine::Lerp(from, to, engine::Scalar::Clamp01(t));
    // The terms after the curve are the slope: from 10 down to 4 at t = 0.5 gives 7, and a curve
    // value of 1 with height 3 lifts it to 10.
    const float y = curve.Evaluate(t) * height + from.y - (from.y - to.y) * t;
    return {ground.x, y, ground.z};
}

void PlayTakeOffSound() {
    if (SoundManager* sounds = SoundManager::Instance(); sounds != nullptr) {
        sounds->PlaySFX("DM-CGS-46", 1.0f);
    }
}
