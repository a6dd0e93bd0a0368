#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

// An integer in [0, bound) for bound >= 1, without bias: the high half of a 64-bit product
// (Lemire), redrawing the few raw values that would favour some results.
std::uint32_t Below(std::uint64_t bound) {
    std::uint64_t product = std::uint64_t{Generator()()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const auto threshold = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % bound);
        while (low < threshold) {
            product = std::uint64_t{Generator()()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// An angle in radians in [0, 2π].
float RandomAngle() {
    return Random::value() * glm::two_pi<float>();
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float Random::Range(float min, float max) {
    const float result = min + (max - min) * value();
    // Rounding of the blend may land an ulp outside the bounds.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::value() {
    // 2^24 + 1 equally spaced floats from 0 to 1, both included.
    constexpr std::uint64_t kSteps = std::uint64_t{1} << 24;
    return static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
}

glm::vec3 Random::insideUnitSphere() {
    // The radius of a uniform point in the ball has density 3r², so r = cbrt(uniform).
    const glm::vec3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

glm::vec3 Random::onUnitSphere() {
    // Archimedes: the height of a uniform point on the sphere is uniform in [-1, 1].
    const float height = Range(-1.0f, 1.0f);
    const float angle = RandomAngle();
    const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
    return {ring * std::cos(angle), ring * std::sin(angle), height};
}

glm::vec2 Random::insideUnitCircle() {
    // The radius of a uniform point in the disc has density 2r, so r = sqrt(uniform).
    const float angle = RandomAngle();
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::quat Random::rotation() {
    // Shoemake's uniform unit quaternion from three uniform numbers.
    const float u = value();
    const float a = RandomAngle();
    const float b = RandomAngle();
    const float p = std::sqrt(1.0f - u);
    const float q = std::sqrt(u);
    return glm::normalize(
        glm::quat(q * std::cos(b), p * std::sin(a), p * std::cos(a), q * std::sin(b)));
}

}  // namespace engine
