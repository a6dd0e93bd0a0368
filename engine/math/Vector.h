#pragma once

#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Scalar.h"

namespace engine {

// Vectors shorter than this count as having no direction.
inline constexpr float kVectorEpsilon = 0.00001f;

// Squared lengths between these are normalised in float: well above kVectorEpsilon squared,
// so that the test for no direction is never made here, and far enough from the float limits
// that squaring a component neither overflows nor loses digits to underflow.
inline constexpr float kFloatNormalizeLow = 1e-8f;
inline constexpr float kFloatNormalizeHigh = 1e30f;

// The unit vector along `v` with its length taken in double, for any length.
[[nodiscard]] glm::vec3 NormalizedWide(const glm::vec3& v) noexcept;
[[nodiscard]] glm::vec2 NormalizedWide(const glm::vec2& v) noexcept;

// The unit vector along `v`; the zero vector when `v` is shorter than kVectorEpsilon.
[[nodiscard]] inline glm::vec3 Normalized(const glm::vec3& v) noexcept {
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (squared >= kFloatNormalizeLow && squared <= kFloatNormalizeHigh) {
        return v / std::sqrt(squared);
    }
    return NormalizedWide(v);
}
[[nodiscard]] inline glm::vec2 Normalized(const glm::vec2& v) noexcept {
    const float squared = v.x * v.x + v.y * v.y;
    if (squared >= kFloatNormalizeLow && squared <= kFloatNormalizeHigh) {
        return v / std::sqrt(squared);
    }
    return NormalizedWide(v);
}

// Distance between two points.
[[nodiscard]] float Distance(const glm::vec3& a, const glm::vec3& b) noexcept;
[[nodiscard]] float Distance(const glm::vec2& a, const glm::vec2& b) noexcept;

// The unsigned angle in degrees between two directions, in [0, 180]; 0 when either is zero.
[[nodiscard]] float Angle(const glm::vec3& from, const glm::vec3& to) noexcept;

// From a (t = 0) to b (t = 1), extrapolating outside [0, 1].
[[nodiscard]] inline glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b,
                                             float t) noexcept {
    return a + (b - a) * t;
}
[[nodiscard]] inline glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b,
                                             float t) noexcept {
    return a + (b - a) * t;
}
// From a (t = 0) to b (t = 1), with t limited to [0, 1].
[[nodiscard]] inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) noexcept {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}
[[nodiscard]] inline glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) noexcept {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}

// `current` moved in a straight line towards `target` by at most `maxDistance`, never past it.
[[nodiscard]] glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target,
                                    float maxDistance) noexcept;
[[nodiscard]] glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target,
                                    float maxDistance) noexcept;

}  // namespace engine
