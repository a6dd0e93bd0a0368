/*
 * Tests a ball against capsule queries, first by bounding balls and then by the exact distance
 * from its centre to the query's segment.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SphereCollider::worldRadius() const {
    return RadiusAt(worldFrame().scale);
}

float SphereCollider::RadiusAt(const glm::vec3& scale) const {
    // The largest scale wins, so the ball stays round: radius -0.5 at scale (1, 3, 2) gives 1.5.
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

bool SphereCollider::Overlaps(const CapsuleQuery& query) const {
    const Frame& frame = worldFrame();
    const float worldRadius = RadiusAt(frame.scale);
    if (query.ApartFrom(frame.center, worldRadius)) {
        return false;
    }
    const Capsule& capsule = query.capsule();
    const float reach = capsule.radius + worldRadius;
    return SegmentPointDistanceSquared(capsule.point0, capsule.point1, frame.center) <=
           reach * reach;
}

}  // namespace engine
