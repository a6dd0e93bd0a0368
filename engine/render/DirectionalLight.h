#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

// Light from far away that lights everything from one direction: its transform's forward.
class DirectionalLight : public Behaviour {
public:
    glm::vec4 color{1.0f};
    float intensity = 1.0f;

    // The direction the light travels in.
    [[nodiscard]] glm::vec3 direction() const { return transform()->forward(); }

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
    }
};

}  // namespace engine
