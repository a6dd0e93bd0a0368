#include "game/track/CurvePath.h"

#include <cstddef>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/math/Vector.h"

namespace RoadCreator {

glm::vec3 CurvePath::GetPointAtTime(float t) const {
    return GetPointOnCurve(t);
}

void CurvePath::Create(std::vector<glm::vec3> controlPoints, float newSpacing,
                       float newResolution) {
    Assign(std::move(controlPoints), newSpacing, newResolution);
    CalculateEvenlySpacedPoints();
}

glm::vec3 CurvePath::GetPointOnCurve(float t) const {
    if (points.size() < 3) {
        return glm::vec3(0.0f);
    }
    const float u = 1.0f - t;
    return u * u * points[0] + 2.0f * u * t * points[1] + t * t * points[2];
}

glm::vec3 CurvePath::EvaluateCurveDerivative(float t) const {
    return 2.0f * (1.0f - t) * (points[1] - points[0]) + 2.0f * t * (points[2] - points[1]);
}

void CurvePath::CalculateEvenlySpacedPoints() {
    if (points.size() < 3) {
        return;
    }
    const glm::vec3 p0 = points[0];
    const glm::vec3 p2 = points[2];
    evenlySpacedPoints = {p0};
    // The first tangent is the raw derivative, twice as long as the first control leg.
    tangents = {EvaluateCurveDerivative(0.0f)};
    normals = {kUp};

    previousPoints = p0;
    distanceSinceLastEvenPoint = 0.0f;

    // The step count is measured against the sum of the control points, so it depends on
    // where the curve lies relative to the origin; it only sets how finely the curve is walked.
    const glm::vec3 sum = points[0] + points[1] + points[2];
    const int divisions =
        CeilToInt((glm::length(p0 - sum) + glm::length(sum - p2)) * resolution * 10.0f);
    // A spacing that is not positive would place points forever at one spot.
    if (spacing > 0.0f) {
        for (int i = 1; i <= divisions; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(divisions);
            const glm::vec3 p = GetPointOnCurve(t);
            distanceSinceLastEvenPoint += glm::length(previousPoints - p);
            while (distanceSinceLastEvenPoint >= spacing) {
                const float overshoot = distanceSinceLastEvenPoint - spacing;
                // One spacing beyond the last output point, stepped back from p along the walk.
                const glm::vec3 q = p + engine::Normalized(previousPoints - p) * overshoot;
                evenlySpacedPoints.push_back(q);
                tangents.push_back(
                    engine::Normalized(EvaluateCurveDerivative(t + overshoot / spacing)));
                distanceSinceLastEvenPoint = overshoot;
                previousPoints = q;
            }
            previousPoints = p;
        }
    }

    // A frame carried along the points from up: each side vector is the previous one with its
    // part along the new tangent removed, kept as it was where nothing would remain.
    for (std::size_t k = 1; k < evenlySpacedPoints.size(); ++k) {
        const glm::vec3 tangent = tangents[k];
        const glm::vec3 previous = normals.back();
        const glm::vec3 side = -engine::Normalized(
            glm::cross(tangent, engine::Normalized(glm::cross(tangent, previous))));
        normals.push_back(side == glm::vec3(0.0f) ? previous : side);
    }
}

}  // namespace RoadCreator
