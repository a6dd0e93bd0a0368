#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Vector.h"

namespace engine {

// Rotations are glm quaternions in the game's frame: x right, y up, z forward (a left-handed
// frame). Angles are in degrees. A positive angle turns clockwise when seen looking along
// the axis from its positive end towards the origin, so:
//   a positive yaw (about y) turns +z towards +x (clockwise seen from above),
//   a positive pitch (about x) turns +z towards -y (the nose goes down),
//   a positive roll (about z) turns +x towards +y.
// Numerically these are the usual rotation matrices, so `q * v` rotates v.

// The rotation that does nothing.
inline constexpr glm::quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// A turn of `degrees` about `axis` (any length; a zero axis gives the identity).
[[nodiscard]] glm::quat AngleAxis(float degrees, const glm::vec3& axis) noexcept;

// The rotation of Euler angles in degrees, applied z first, then x, then y
// (rotation = Ry * Rx * Rz). Angles need not be wrapped: 720 about y is a valid input.
[[nodiscard]] glm::quat Euler(float x, float y, float z) noexcept;
[[nodiscard]] glm::quat Euler(const glm::vec3& degrees) noexcept;
// Euler angles of `rotation` in degrees, each in [0, 360), such that Euler(EulerAngles(q))
// is q. x comes out in [0, 90] or [270, 360); at x = ±90 (gimbal lock) z is 0.
[[nodiscard]] glm::vec3 EulerAngles(const glm::quat& rotation) noexcept;

// The rotation whose +z points along `forward` and whose +y is as close to `up` as it can
// be. A zero forward gives the identity; a forward parallel to `up` gives the shortest turn
// from +z to forward.
[[nodiscard]] glm::quat LookRotation(const glm::vec3& forward,
                                     const glm::vec3& up = {0.0f, 1.0f, 0.0f}) noexcept;
// LookRotationUpright through the general look rotation: for directions at least half a
// turn from +z, and those too short or too near straight up or down.
[[nodiscard]] glm::quat LookRotationUprightGeneral(const glm::vec3& direction) noexcept;

// LookRotation(Normalized(direction)) with the world's up, the way a walker on level ground
// faces: the same rotation up to rounding. `direction` may have any length; a zero one gives
// the identity. Inline for the common case, a direction within half a turn of +z.
[[nodiscard]] inline glm::quat LookRotationUpright(const glm::vec3& direction) noexcept {
    // With d = direction, L its length and H its length in the ground plane, the axes are
    // f = d / L, right = (d.z, 0, -d.x) / H and up = f x right = (-d.x d.y, H², -d.y d.z) / LH;
    // the quaternion of those columns, from the trace, takes their few products directly.
    const float ground = direction.x * direction.x + direction.z * direction.z;
    const float squared = ground + direction.y * direction.y;
    if (squared >= kFloatNormalizeLow && squared <= kFloatNormalizeHigh &&
        ground >= kFloatNormalizeLow * squared) {
        const float inverseLength = 1.0f / std::sqrt(squared);
        const float across = std::sqrt(ground);
        const float inverseAcross = 1.0f / across;
        const float rightX = direction.z * inverseAcross;
        const float trace = rightX + (across + direction.z) * inverseLength;
        if (trace > 0.0f) {
            const float w = 0.5f * std::sqrt(trace + 1.0f);
            const float m = 0.25f / w;
            const float rise = direction.y * inverseLength * m;
            return {w, -rise * (rightX + 1.0f), direction.x * (inverseLength + inverseAcross) * m,
                    direction.x * inverseAcross * rise};
        }
    }
    return LookRotationUprightGeneral(direction);
}

// The shortest turn that takes direction `from` to direction `to`; identity for zero vectors.
[[nodiscard]] glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) noexcept;

// From a (t = 0) to b (t = 1) along the shorter arc, at constant angular speed, with t
// limited to [0, 1].
[[nodiscard]] glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) noexcept;
// As Slerp, extrapolating outside [0, 1].
[[nodiscard]] glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) noexcept;
// The angle in degrees of the smallest turn from a to b, in [0, 180].
[[nodiscard]] float Angle(const glm::quat& a, const glm::quat& b) noexcept;
// `from` turned towards `to` by at most `maxDegrees`, never past it.
[[nodiscard]] glm::quat RotateTowards(const glm::quat& from, const glm::quat& to,
                                      float maxDegrees) noexcept;

}  // namespace engine
