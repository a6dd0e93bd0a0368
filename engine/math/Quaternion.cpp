#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"

namespace engine {
namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// sin(x) beyond which the pitch counts as ±90 degrees and yaw and roll share one axis.
constexpr double kGimbalLockSine = 0.999999;

// `degrees` wrapped into [0, 360).
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    auto result = static_cast<float>(wrapped);
    // Values just below 360 (and -0) round to a float of 360 or -0.
    if (result >= 360.0f || result <= 0.0f) {
        result = 0.0f;
    }
    return result;
}

// The rotation that takes x, y and z to the orthonormal axes `r`, `u` and `f`: the matrix of
// those columns as a quaternion, its largest component found first so that the divisor is
// never small (the trace decides the common case of a turn under half a turn), then
// normalised against rounding.
glm::quat RotationOfAxes(const glm::vec3& r, const glm::vec3& u, const glm::vec3& f) noexcept {
    const float trace = r.x + u.y + f.z;
    glm::quat q;
    if (trace > 0.0f) {
        const float w = std::sqrt(trace + 1.0f) * 0.5f;
        const float m = 0.25f / w;
        q = glm::quat(w, (u.z - f.y) * m, (f.x - r.z) * m, (r.y - u.x) * m);
    } else if (r.x >= u.y && r.x >= f.z) {
        const float x = std::sqrt(1.0f + r.x - u.y - f.z) * 0.5f;
        const float m = 0.25f / x;
        q = glm::quat((u.z - f.y) * m, x, (r.y + u.x) * m, (f.x + r.z) * m);
    } else if (u.y >= f.z) {
        const float y = std::sqrt(1.0f - r.x + u.y - f.z) * 0.5f;
        const float m = 0.25f / y;
        q = glm::quat((f.x - r.z) * m, (r.y + u.x) * m, y, (u.z + f.y) * m);
    } else {
        const float z = std::sqrt(1.0f - r.x - u.y + f.z) * 0.5f;
        const float m = 0.25f / z;
        q = glm::quat((r.y - u.x) * m, (f.x + r.z) * m, (u.z + f.y) * m, z);
    }
    return q * (1.0f / std::sqrt(glm::dot(q, q)));
}

}  // namespace

glm::quat AngleAxis(float degrees, const glm::vec3& axis) noexcept {
    const glm::vec3 unit = Normalized(axis);
    if (unit == glm::vec3(0.0f)) {
        return kIdentityRotation;
    }
    return glm::angleAxis(degrees * Scalar::kDeg2Rad, unit);
}

glm::quat Euler(float x, float y, float z) noexcept {
    // The matrix formulas turn +z towards +x for a positive angle about y, +z towards -y
    // about x and +x towards +y about z: exactly the left-handed senses of the game's frame.
    return glm::angleAxis(y * Scalar::kDeg2Rad, kUp) *
           glm::angleAxis(x * Scalar::kDeg2Rad, kRight) *
           glm::angleAxis(z * Scalar::kDeg2Rad, kForward);
}

glm::quat Euler(const glm::vec3& degrees) noexcept {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 EulerAngles(const glm::quat& rotation) noexcept {
    const glm::dquat q = glm::normalize(glm::dquat(rotation));
    // glm matrices are indexed [column][row].
    const glm::dmat3 m = glm::mat3_cast(q);
    const auto at = [&m](int row, int column) { return m[column][row]; };

    // M = Ry Rx Rz has row 1 = (cx sz, cx cz, -sx) and column 2 = (sy cx, -sx, cy cx).
    const double sinX = std::clamp(-at(1, 2), -1.0, 1.0);
    double x = std::asin(sinX);
    double y = 0.0;
    double z = 0.0;
    if (std::abs(sinX) < kGimbalLockSine) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // cx = 0: row 0 reads (cos(y ∓ z), sin(y ∓ z) · ±1, 0); all of the turn goes to y.
        x = std::copysign(glm::pi<double>() / 2.0, sinX);
        y = sinX > 0.0 ? std::atan2(at(0, 1), at(0, 0)) : std::atan2(-at(0, 1), at(0, 0));
    }
    constexpr double kToDegrees = 180.0 / glm::pi<double>();
    return {WrapDegrees(x * kToDegrees), WrapDegrees(y * kToDegrees), WrapDegrees(z * kToDegrees)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) noexcept {
    // The common case, both axes of a length that normalises in float: neither can come out
    // as the zero vector, so the checks below are left out.
    const float forwardSquared = glm::dot(forward, forward);
    if (forwardSquared >= kFloatNormalizeLow && forwardSquared <= kFloatNormalizeHigh) {
        const glm::vec3 f = forward / std::sqrt(forwardSquared);
        const glm::vec3 across = glm::cross(up, f);
        const float acrossSquared = glm::dot(across, across);
        if (acrossSquared >= kFloatNormalizeLow && acrossSquared <= kFloatNormalizeHigh) {
            const glm::vec3 right = across / std::sqrt(acrossSquared);
            return RotationOfAxes(right, glm::cross(f, right), f);
        }
    }
    const glm::vec3 f = Normalized(forward);
    if (f == glm::vec3(0.0f)) {
        return kIdentityRotation;
    }
    // x = y × z in this frame, with the usual cross product formula.
    const glm::vec3 right = Normalized(glm::cross(up, f));
    if (right == glm::vec3(0.0f)) {
        return FromToRotation(kForward, f);
    }
    return RotationOfAxes(right, glm::cross(f, right), f);
}

glm::quat LookRotationUprightGeneral(const glm::vec3& direction) noexcept {
    return LookRotation(Normalized(direction), kUp);
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) noexcept {
    const glm::vec3 a = Normalized(from);
    const glm::vec3 b = Normalized(to);
    if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) {
        return kIdentityRotation;
    }
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to `from`.
        glm::vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < 0.001f) {
            axis = glm::cross(kUp, a);
        }
        return glm::angleAxis(Scalar::kPI, glm::normalize(axis));
    }
    // Half-way quaternion: (1 + cos θ, sin θ · axis) normalised is the turn by θ.
    const glm::vec3 axis = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) noexcept {
    return SlerpUnclamped(a, b, Scalar::Clamp01(t));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) noexcept {
    // q and -q are the same rotation; taking the one nearer to a takes the shorter arc.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    const float cosine = std::min(glm::dot(a, target), 1.0f);
    if (cosine > 0.9999f) {
        // Nearly equal: the arc is straight enough for a normalised linear blend.
        return glm::normalize(a + (target - a) * t);
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return glm::normalize(a * wa + target * wb);
}

float Angle(const glm::quat& a, const glm::quat& b) noexcept {
    const float cosine = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(cosine) * Scalar::kRad2Deg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) noexcept {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace engine
