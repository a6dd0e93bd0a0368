#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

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
// LookRotation(Normalized(direction)) with the world's up, the way a walker on level ground
// faces: the same rotation up to rounding, without taking a length twice. `direction` may
// have any length; a zero one gives the identity.
[[nodiscard]] glm::quat LookRotationUpright(const glm::vec3& direction) noexcept;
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
