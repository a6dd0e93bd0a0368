#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

// Making tweens. Each call starts a tween in the current world and returns its handle; it
// runs from the world's next tween phase on (the same frame when made before it, in Update
// say; the next frame when made by a tween's callback) by the frame's scaled delta, or the
// real delta after SetUpdate(true). The tween holds
// its target weakly and ends quietly when the target is destroyed. Start values are captured
// when it starts playing, after its delay. Durations below 0 count as 0; a tween of length 0
// reaches its end on its first step.
namespace engine::tween {

// How a rotation given as Euler angles (degrees: about z, then x, then y) gets there.
enum class RotateMode : std::uint8_t {
    // The shortest turn to that rotation.
    Shortest,
    // The angles themselves, from the start's angles (each in [0, 360)) to the given ones:
    // from 0, 720 about y spins twice.
    Literal,
};

// Position in the world, or in the parent.
Tween Move(Transform& target, const glm::vec3& end, float duration);
Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
// One axis of the position; tweens of different axes of one transform run side by side.
Tween MoveX(Transform& target, float end, float duration);
Tween MoveY(Transform& target, float end, float duration);
Tween MoveZ(Transform& target, float end, float duration);
Tween LocalMoveX(Transform& target, float end, float duration);
Tween LocalMoveY(Transform& target, float end, float duration);
Tween LocalMoveZ(Transform& target, float end, float duration);

// Rotation in the world or in the parent, to a quaternion (shortest turn) or Euler angles.
Tween Rotate(Transform& target, const glm::quat& end, float duration);
Tween Rotate(Transform& target, const glm::vec3& endDegrees, float duration,
             RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& target, const glm::quat& end, float duration);
Tween LocalRotate(Transform& target, const glm::vec3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);

// Local scale, per axis or the same on all three.
Tween Scale(Transform& target, const glm::vec3& end, float duration);
Tween Scale(Transform& target, float end, float duration);

// Hops to `end` in `jumps` jumps (at least 1) of height `power`: the straight line there
// follows the ease, and each jump adds a parabola on y over an equal share of the plain time.
Tween Jump(Transform& target, const glm::vec3& end, float power, int jumps, float duration);
Tween LocalJump(Transform& target, const glm::vec3& end, float power, int jumps, float duration);

// The alpha of a canvas group.
Tween Fade(CanvasGroup& target, float endAlpha, float duration);

// A value read through `getter` when the tween starts and written through `setter` each step.
// It has no target: SetTarget gives it one to be killed by and to end with.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
         const glm::vec2& end, float duration);
Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
         const glm::vec3& end, float duration);
Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
         const glm::vec4& end, float duration);
// A value from `from` to `to` handed to `onValue` each step.
Tween VirtualFloat(float from, float to, float duration, std::function<void(float)> onValue);

// Calls `call` once `seconds` have passed (real seconds when `unscaledTime`).
Tween DelayedCall(float seconds, std::function<void()> call, bool unscaledTime = false);

// A new, empty sequence.
Sequence NewSequence();

// Kills (or completes) every tween whose target is `target` (the tweened object or the one
// given to SetTarget), or a component of it when it is a game object; steps of sequences
// included (their sequence goes on without them). Returns how many.
int KillTweensOf(const Object& target, bool complete = false);
// Same for tweens given that id.
int KillById(std::string_view id, bool complete = false);

// Tweens and sequences of the current world that run on their own and have not ended.
[[nodiscard]] std::size_t ActiveCount();

}  // namespace engine::tween
