#include "game/track/LinearPath.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"

namespace RoadCreator {

glm::vec3 LinearPath::GetPointAtTime(float t) const {
    if (points.size() < 2) {
        return glm::vec3(0.0f);
    }
    return points[0] + (points[1] - points[0]) * t;
}

void LinearPath::Create(std::vector<glm::vec3> controlPoints, float newSpacing,
                        float newResolution) {
    Assign(std::move(controlPoints), newSpacing, newResolution);
    CalculateEvenlySpacedPoints();
}

void LinearPath::CalculateEvenlySpacedPoints() {
    if (points.size() < 2) {
        return;
    }
    const glm::vec3 p0 = points[0];
    const glm::vec3 p1 = points[1];
    const glm::vec3 direction = engine::Normalized(p1 - p0);
    // Every list starts afresh, so a path created twice keeps one tangent and one side
    // vector per point.
    evenlySpacedPoints = {p0};
    tangents = {direction};
    normals = {kUp};

    // A spacing that is not positive cannot cut the segment into steps: only P0 remains.
    const int count = spacing > 0.0f ? CeilToInt(glm::length(p0 - p1) / spacing) : 0;
    // The up direction with its part along the segment removed: up for a level segment.
    const glm::vec3 side =
        -engine::Normalized(glm::cross(direction, engine::Normalized(glm::cross(direction, kUp))));
    for (int i = 1; i <= count; ++i) {
        const float s = engine::Scalar::Clamp01(static_cast<float>(i) / static_cast<float>(count));
        evenlySpacedPoints.push_back(engine::LerpUnclamped(p0, p1, s));
        tangents.push_back(direction);
        normals.push_back(side);
    }
}

}  // namespace RoadCreator
