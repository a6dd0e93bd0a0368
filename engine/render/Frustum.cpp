#include "engine/render/Frustum.h"

#include <cstddef>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) noexcept {
    // A clip-space point is inside where -w <= x, y, z <= w: each bound is a plane made of the
    // matrix's bottom row plus or minus one of the others.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(axis) * 2] = rows[3] + rows[axis];
        planes_[static_cast<std::size_t>(axis) * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::MayShow(const Bounds& box) const noexcept {
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        // How far the box reaches towards the inside beyond its centre, along the normal.
        const float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
