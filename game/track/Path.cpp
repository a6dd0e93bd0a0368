/*
 * Gives derived paths a way to store their inputs without resampling, and a float-to-int ceiling
 * for step counts.
 */
#include "game/track/Path.h"

#include <cmath>
#include <limits>
#include <utility>

namespace RoadCreator {

void Path::Assign(std::vector<glm::vec3> controlPoints, float newSpacing, float newResolution) {
    points = std::move(controlPoints);
    spacing = newSpacing;
    resolution = newResolution;
}

// A straight segment 1.2 long at spacing 0.5 passes 2.4 and gets 3 steps.
int Path::CeilToInt(float value) noexcept {
    // NaN would fail both bound checks below and reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // In double, where every int is exact, so the bounds themselves compare exactly.
    const double ceiling = std::ceil(static_cast<double>(value));
    constexpr double kLowest = std::numeric_limits<int>::lowest();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (ceiling <= kLowest) {
        return std::numeric_limits<int>::lowest();
    }
    if (ceiling >= kMax) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(ceiling);
}

}  // namespace RoadCreator
