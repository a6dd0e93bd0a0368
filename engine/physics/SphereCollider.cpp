#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SphereCollider::worldRadius() const {
    return RadiusAt(worldFrame().scale);
}

float SphereCollider::RadiusAt(const glm::vec3& scale) const {
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

bool SphereCollider::Overlaps(const Capsule& query) const {
    const Frame& frame = worldFrame();
    const float reach = query.radius + RadiusAt(frame.scale);
    return SegmentPointDistanceSquared(query.point0, query.point1, frame.center) <= reach * reach;
}

}  // namespace engine
