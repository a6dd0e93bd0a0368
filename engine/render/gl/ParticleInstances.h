#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class ParticleBurst;
}

namespace engine::gl {

// One particle of a burst at one moment: a small cube.
struct Particle {
    glm::vec3 position;
    // Edge length in world units.
    float size;
    glm::vec4 color;
};

// The particles of a playing burst `elapsed` seconds after it started, appended to
// `particles`: `count` of them flying out from the burst's position, slowing down, shrinking
// and fading out over its duration, in its start colour. The same burst (object and play)
// always gives the same flight; no shared random state is used.
void AppendBurstParticles(const ParticleBurst& burst, float elapsed,
                          std::vector<Particle>& particles);

}  // namespace engine::gl
