#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// What a view-projection matrix shows: the six planes that clip its view, each kept as
// (normal, offset) with the inside where dot(normal, point) + offset >= 0.
class Frustum {
public:
    // The planes of the clip volume of `viewProjection` (world to GL clip space).
    explicit Frustum(const glm::mat4& viewProjection) noexcept;

    // False only when the world box `box` lies wholly outside one of the planes, so that
    // nothing inside it can reach the screen. A box that reaches a plane's edge counts as
    // shown.
    [[nodiscard]] bool MayShow(const Bounds& box) const noexcept;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
