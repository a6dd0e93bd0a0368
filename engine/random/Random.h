#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The process-wide random number generator. Seed it for reproducible runs: the same seed
// gives the same sequence of every draw below. Ranges and value() map the raw numbers with
// our own arithmetic rather than the standard library's distributions, so they also agree
// between standard libraries.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // An integer in [min, max); min when the range is empty.
    [[nodiscard]] static int Range(int min, int max);
    // A float between min and max, both ends included (in either order).
    [[nodiscard]] static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    [[nodiscard]] static float value();

    // A point uniformly distributed in the ball of radius 1.
    [[nodiscard]] static glm::vec3 insideUnitSphere();
    // A point uniformly distributed on the sphere of radius 1.
    [[nodiscard]] static glm::vec3 onUnitSphere();
    // A point uniformly distributed in the disc of radius 1.
    [[nodiscard]] static glm::vec2 insideUnitCircle();
    // A rotation uniformly distributed over all rotations.
    [[nodiscard]] static glm::quat rotation();
};

}  // namespace engine
