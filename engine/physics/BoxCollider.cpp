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

bool BoxCollider::Overlaps(const CapsuleQuery& query) const {
    // Most boxes a query meets are far away: the ball around the box rules them out before
    // the rotation is needed, first against the query's ball, then against its segment.
    const Frame& frame = worldFrame();
    const float bound = 0.5f * glm::length(size * frame.scale);
    if (query.ApartFrom(frame.center, bound)) {
        return false;
    }
    if (query.SegmentApartFrom(frame.center, bound)) {
        return false;
    }
    return engine::Overlaps(query.capsule(), BoxAt(frame));
}

}  // namespace engine
