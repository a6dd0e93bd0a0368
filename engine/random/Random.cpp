#include "engine/random/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

float Random::value() {
    // 2^24 + 1 equally spaced floats from 0 to 1, both included.
    constexpr std::uint32_t kSteps = 1u << 24;
    const auto step = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(Generator());
    return static_cast<float>(step) / static_cast<float>(kSteps);
}

}  // namespace engine
