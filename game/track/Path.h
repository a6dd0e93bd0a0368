#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace RoadCreator {

// A piece of a road's centre line that resamples itself into points a fixed distance apart,
// with a direction at each point. Built once while a road stretch is laid out.
class Path {
public:
    // Target distance between consecutive output points.
    float spacing = 0.2f;
    // Sampling density factor of a curve.
    float resolution = 1.0f;
    // Output points, in path order.
    std::vector<glm::vec3> evenlySpacedPoints;
    // One direction per output point, same order.
    std::vector<glm::vec3> tangents;
    // One side vector per output point; the road makes its own surface normals.
    std::vector<glm::vec3> normals;
    // Control points: two for a straight piece, three for a curve.
    std::vector<glm::vec3> points{glm::vec3(0.0f), glm::vec3(0.0f)};

    // Paths are owned and destroyed through this base.
    virtual ~Path() = default;

    // The output points.
    [[nodiscard]] const std::vector<glm::vec3>& EvenlyPoints() const noexcept {
        return evenlySpacedPoints;
    }
    // The direction at each output point.
    [[nodiscard]] const std::vector<glm::vec3>& Tangents() const noexcept { return tangents; }
    // The side vector at each output point.
    [[nodiscard]] const std::vector<glm::vec3>& Normals() const noexcept { return normals; }

    // The point of the path at parameter t (0 at the start, 1 at the end; not clamped).
    [[nodiscard]] virtual glm::vec3 GetPointAtTime(float t) const = 0;

protected:
    // Rebuilds the output lists from the control points.
    virtual void CalculateEvenlySpacedPoints() = 0;

public:
    // Stores the control points, spacing and resolution, then resamples the path.
    virtual void Create(std::vector<glm::vec3> controlPoints, float newSpacing,
                        float newResolution) = 0;

    // Fields in declaration order.
    template <class V>
    void Fields(V& v) {
        v("spacing", spacing);
        v("resolution", resolution);
        v("evenlySpacedPoints", evenlySpacedPoints);
        v("tangents", tangents);
        v("normals", normals);
        v("points", points);
    }

protected:
    // The world's up direction.
    static constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

    // The shared part of Create: keeps the three arguments.
    void Assign(std::vector<glm::vec3> controlPoints, float newSpacing, float newResolution);

    // The ceiling of `value` as an int; NaN gives 0, values beyond int give its nearest end.
    [[nodiscard]] static int CeilToInt(float value) noexcept;
};

}  // namespace RoadCreator
