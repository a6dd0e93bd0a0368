/*
 * Supplies fallback surface lookups that end in the part's virtual point and rotation lookups, and
 * toggles its decorations.
 */
#include "game/track/LevelPart.h"

#include "engine/core/GameObject.h"
#include "game/track/EnvironmentPart.h"

LevelPart::Surface LevelPart::SurfaceAtTime(float t) {
    const glm::vec3 point = GetPointAtTime(t);
    return {point, GetDirectionAtTime(t) * glm::vec3(0.0f, 1.0f, 0.0f)};
}

LevelPart::Surface LevelPart::SurfaceAtTimeWith(float t, const engine::Transform::WorldPlacement&) {
    return SurfaceAtTime(t);
}

void LevelPart::SetActiveEnvironment(bool _active) {
    // Passing true also finds inactive objects; otherwise decorations hidden earlier could not be
    // shown again.
    for (EnvironmentPart* decoration : GetComponentsInChildren<EnvironmentPart>(true)) {
        decoration->gameObject()->SetActive(_active);
    }
}
