#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/track/Path.h"

namespace RoadCreator {

// A straight piece from the first control point to the second, cut into equal steps no longer
// than the spacing; both ends are output points.
class LinearPath : public Path {
public:
    // P0 + (P1 − P0)·t, not clamped; the zero vector without two control points.
    [[nodiscard]] glm::vec3 GetPointAtTime(float t) const override;

    // Stores the arguments and resamples the segment.
    void Create(std::vector<glm::vec3> controlPoints, float newSpacing,
                float newResolution) override;

protected:
    // Replaces the output lists with the segment's samples; without two control points the
    // lists stay as they were.
    void CalculateEvenlySpacedPoints() override;
};

}  // namespace RoadCreator
