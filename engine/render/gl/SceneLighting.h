#pragma once

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace engine::gl {

// The light and fog the lit shader needs for one frame.
struct SceneLighting {
    // The direction the light travels in.
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    // Colour times intensity; black without a live light.
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{0.2f};
    bool fog = false;
    glm::vec3 fogColor{0.5f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

// The first live directional light of `world` and the world's render settings.
[[nodiscard]] SceneLighting ReadSceneLighting(World& world);

}  // namespace engine::gl
