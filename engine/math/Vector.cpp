#include "engine/math/Vector.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

// The length in double, so that components near the float limits neither overflow nor
// underflow when squared.
template <class Vec>
double PreciseLength(const Vec& v) {
    double sum = 0.0;
    for (typename Vec::length_type i = 0; i < Vec::length(); ++i) {
        sum += static_cast<double>(v[i]) * static_cast<double>(v[i]);
    }
    return std::sqrt(sum);
}

template <class Vec>
Vec NormalizedImpl(const Vec& v) {
    const double length = PreciseLength(v);
    if (!(length >= static_cast<double>(kVectorEpsilon))) {
        return Vec(0.0f);
    }
    return Vec(glm::vec<Vec::length(), double>(v) / length);
}

template <class Vec>
Vec MoveTowardsImpl(const Vec& current, const Vec& target, float maxDistance) {
    const Vec offset = target - current;
    const float distance = glm::length(offset);
    if (distance == 0.0f || (maxDistance >= 0.0f && distance <= maxDistance)) {
        return target;
    }
    return current + offset / distance * maxDistance;
}

}  // namespace

glm::vec3 NormalizedWide(const glm::vec3& v) noexcept {
    return NormalizedImpl(v);
}
glm::vec2 NormalizedWide(const glm::vec2& v) noexcept {
    return NormalizedImpl(v);
}

float Distance(const glm::vec3& a, const glm::vec3& b) noexcept {
    return glm::length(b - a);
}
float Distance(const glm::vec2& a, const glm::vec2& b) noexcept {
    return glm::length(b - a);
}

float Angle(const glm::vec3& from, const glm::vec3& to) noexcept {
    // atan2 of sine and cosine stays accurate for tiny and nearly opposite angles, where
    // acos of the normalised dot product loses most of its digits.
    const float sine = glm::length(glm::cross(from, to));
    const float cosine = glm::dot(from, to);
    return std::atan2(sine, cosine) * Scalar::kRad2Deg;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target,
                      float maxDistance) noexcept {
    return MoveTowardsImpl(current, target, maxDistance);
}
glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target,
                      float maxDistance) noexcept {
    return MoveTowardsImpl(current, target, maxDistance);
}

}  // namespace engine
