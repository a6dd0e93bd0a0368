/*
 * Places the camera rig on an anchor at once, or closes part of the remaining gap per call.
 * ChaseImmediate works even while ChaseEnable is off.
 */
#include "game/loop/CameraController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

void CameraController::ChaseImmediate(const engine::Transform* anchor) {
    if (anchor == nullptr) {
        return;
    }
    transform()->SetPositionAndRotation(anchor->position() + offset, anchor->rotation());
}

void CameraController::Chase(const engine::Transform* anchor) {
    if (!ChaseEnable || anchor == nullptr) {
        return;
    }
    const float dt = engine::Time::smoothDeltaTime();
    engine::Transform* rig = transform();
    const glm::vec3 position = rig->position();
    // The share of the gap closed in this step: 50 * 0.016 = 0.8. The cap at 1 keeps a long frame
    // from overshooting the anchor.
    const float a = std::clamp(velocity * dt, 0.0f, 1.0f);
    const glm::vec3 next = position + (anchor->position() + offset - position) * a;
    const float turn = std::clamp(smoothRotate * dt, 0.0f, 1.0f);
    rig->SetPositionAndRotation(next, engine::Slerp(rig->rotation(), anchor->rotation(), turn));
}
