#pragma once

#include <cstdint>

namespace engine {

// The process-wide random number generator. Seed it for reproducible runs.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // An integer in [min, max); min when the range is empty.
    [[nodiscard]] static int Range(int min, int max);
    // A float in [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    [[nodiscard]] static float value();
};

}  // namespace engine
