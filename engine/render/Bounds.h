#pragma once

#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box given by its centre and half its size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    // The box from one corner to the opposite one.
    [[nodiscard]] static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) noexcept {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    [[nodiscard]] glm::vec3 min() const noexcept { return center - extents; }
    [[nodiscard]] glm::vec3 max() const noexcept { return center + extents; }
    [[nodiscard]] glm::vec3 size() const noexcept { return extents * 2.0f; }

    // Boundary points count as inside.
    [[nodiscard]] bool Contains(const glm::vec3& point) const noexcept {
        const glm::vec3 low = min();
        const glm::vec3 high = max();
        return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x &&
               point.y <= high.y && point.z <= high.z;
    }

    friend bool operator==(const Bounds&, const Bounds&) noexcept = default;
};

}  // namespace engine
