// The chain's steering: sideways drags and keys, and the jump arc of the head.

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/chain/Character.h"
#include "game/core/SoundManager.h"

namespace {

// Distance in front of the camera at which a pointer is turned into a world point.
constexpr float kTouchDepth = 5.5f;
// Head travel per unit of the pointer's sideways world travel.
constexpr float kDragScale = 2.2f;
// Fraction of the remaining way to the drag target covered per second of frame time.
constexpr float kDragFollowRate = 45.0f;
constexpr float kJumpVolume = 0.6f;

// Whether the primary pointer (mouse button 0 or the first finger) is down, and where.
bool PrimaryPointer(glm::vec3& screen) {
    if (engine::Input::touchCount() > 0) {
        const glm::vec2 finger = engine::Input::GetTouch(0).position;
        screen = {finger.x, finger.y, 0.0f};
        return true;
    }
    if (engine::Input::GetMouseButton(0)) {
        screen = engine::Input::mousePosition();
        return true;
    }
    return false;
}

}  // namespace

void Character::DoSwpie() {
    engine::Transform& headTransform = Assigned(head, "Character.head");
    glm::vec3 screen{0.0f};
    flag = PrimaryPointer(screen);
    if (flag) {
        touchPosition = {screen.x, screen.y, kTouchDepth};
        const glm::vec3 world =
            Assigned(mainCamera, "Character.mainCamera").ScreenToWorldPoint(touchPosition);
        // Sideways in the road's own frame (the root's), so that a finger held still keeps
        // the head still whichever way the road runs.
        const glm::vec3 onRoad = transform()->InverseTransformPoint(world);
        const float sideways = onRoad.x * kDragScale;
        if (!isTouchDown) {
            isTouchDown = true;
            touchPositionOrigin = {sideways, onRoad.y, onRoad.z};
            playerPositionOrigin = headTransform.localPosition();
        }
        num = std::clamp(playerPositionOrigin.x + (sideways - touchPositionOrigin.x), -roadWith,
                         roadWith);
        const float x = headTransform.localPosition().x;
        laneTime = x + (num - x) * std::clamp(engine::Time::smoothDeltaTime() * kDragFollowRate,
                                              0.0f, 1.0f);
    } else {
        isTouchDown = false;
    }

    const float keyStep = engine::Time::deltaTime() * swipeSpeed;
    if (engine::Input::GetKey(engine::Key::Left) || engine::Input::GetKey(engine::Key::A)) {
        laneTime -= keyStep;
    }
    if (engine::Input::GetKey(engine::Key::Right) || engine::Input::GetKey(engine::Key::D)) {
        laneTime += keyStep;
    }
    laneTime = std::clamp(laneTime, -roadWith, roadWith);
    // The height is the one computed by the previous step.
    headTransform.SetLocalPosition({laneTime, headY, headTransform.localPosition().z});

    jumpTime += engine::Time::deltaTime();
    if (jumpTime > jumpTotalTime) {
        jumpTime = jumpTotalTime;
        jumping = false;
    }
    headY = startVelocity * jumpTime - 0.5f * gravity * jumpTime * jumpTime;
}

void Character::Jump() {
    if (jumping) {
        return;
    }
    jumpTime = 0.0f;
    jumping = true;
    jumpTotalTime = 2.0f * startVelocity / gravity;
    SoundManager::Instance()->PlaySFX("DM-CGS-47", kJumpVolume);
}

void Character::ForceFlow() noexcept {
    hitObstacleTime = 0.0f;
    hitObstacle_ = false;
}
