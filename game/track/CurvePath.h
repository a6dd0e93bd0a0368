#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/track/Path.h"

namespace RoadCreator {

// A rounded corner: the quadratic Bézier through its three control points, walked in small
// steps and cut wherever the walked distance reaches the spacing.
class CurvePath : public Path {
public:
    // Unused sampling record.
    std::vector<float> times;
    // Where the walk last placed a point or stopped.
    glm::vec3 previousPoints{0.0f};
    // Distance walked since the last output point.
    float distanceSinceLastEvenPoint = 0.0f;
    // Unused lookup scratch.
    float segmentLength = 0.0f;
    // Unused lookup scratch.
    float percentBetweenIndices = 0.0f;
    // Unused lookup scratch.
    int indexAtTime = 0;
    // Unused lookup scratch.
    float time = 0.0f;
    // Unused scene object.
    engine::Ref<engine::GameObject> go;

    // B(t), not clamped.
    [[nodiscard]] glm::vec3 GetPointAtTime(float t) const override;

    // Stores the arguments and resamples the curve.
    void Create(std::vector<glm::vec3> controlPoints, float newSpacing,
                float newResolution) override;

    // B(t) = (1 − t)²·P0 + 2·(1 − t)·t·P1 + t²·P2; the zero vector without three control points.
    [[nodiscard]] glm::vec3 GetPointOnCurve(float t) const;

    // Fields in declaration order, after those of every path.
    template <class V>
    void Fields(V& v) {
        Path::Fields(v);
        v("times", times);
        v("previousPoints", previousPoints);
        v("distanceSinceLastEvenPoint", distanceSinceLastEvenPoint);
        v("segmentLength", segmentLength);
        v("percentBetweenIndices", percentBetweenIndices);
        v("indexAtTime", indexAtTime);
        v("time", time);
        v("go", go);
    }

protected:
    // Replaces the output lists with the walk's samples; without three control points the
    // lists stay as they were.
    void CalculateEvenlySpacedPoints() override;

private:
    // B′(t) = 2·(1 − t)·(P1 − P0) + 2·t·(P2 − P1), not normalised.
    [[nodiscard]] glm::vec3 EvaluateCurveDerivative(float t) const;
};

}  // namespace RoadCreator
