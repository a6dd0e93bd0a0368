#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine {

OrientedBox BoxCollider::worldBox() const {
    return BoxAt(worldFrame());
}

OrientedBox BoxCollider::BoxAt(const Frame& frame) const {
    return {frame.center, glm::mat3_cast(glm::normalize(frame.placement->rotation())),
            0.5f * glm::abs(size) * frame.scale};
}

bool BoxCollider::Overlaps(const Capsule& query) const {
    // Most boxes a query meets are far away: the ball around the box rules them out before
    // the rotation is needed.
    const Frame& frame = worldFrame();
    const float reach = query.radius + 0.5f * glm::length(size * frame.scale);
    if (SegmentPointDistanceSquared(query.point0, query.point1, frame.center) > reach * reach) {
        return false;
    }
    return engine::Overlaps(query, BoxAt(frame));
}

}  // namespace engine
