#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"

namespace engine {

// Inline: every query that visits the capsule needs it.
[[gnu::always_inline]] inline CapsuleCollider::Extent CapsuleCollider::worldExtent() const {
    const int axis = direction >= kAxisX && direction <= kAxisZ ? direction : kAxisY;
    const Frame& frame = worldFrame();
    // The other two axes of each axis.
    static constexpr int kAcross[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    const float* scale = glm::value_ptr(frame.scale);
    const float worldRadius =
        std::abs(radius) * std::max(scale[kAcross[axis][0]], scale[kAcross[axis][1]]);
    const float worldHeight = std::abs(height) * scale[axis];
    // Zero makes it a ball.
    const float halfCore = std::max(0.0f, 0.5f * worldHeight - worldRadius);
    return {frame.center, worldRadius, halfCore, axis, frame.placement};
}

Capsule CapsuleCollider::Turned(const Extent& extent) const {
    glm::vec3 localAxis(0.0f);
    localAxis[extent.axis] = 1.0f;
    const glm::vec3 along =
        extent.halfCore * (glm::normalize(extent.placement->rotation()) * localAxis);
    return {extent.middle - along, extent.middle + along, extent.radius};
}

Capsule CapsuleCollider::worldCapsule() const {
    return Turned(worldExtent());
}

bool CapsuleCollider::Overlaps(const CapsuleQuery& query) const {
    // The ball around the capsule rules most of them out before the rotation is needed,
    // first against the query's ball, then against its segment.
    const Extent extent = worldExtent();
    const float bound = extent.radius + extent.halfCore;
    if (query.ApartFrom(extent.middle, bound)) {
        return false;
    }
    if (query.SegmentApartFrom(extent.middle, bound)) {
        return false;
    }
    return engine::Overlaps(query.capsule(), Turned(extent));
}

}  // namespace engine
