#include "engine/physics/Geometry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

// Below this squared sine of the angle between them two segments count as parallel. The
// solve runs in double, so only directions within about 1e-6 rad of each other get here,
// where starting from either end misses the closest distance by at most the length times
// 1e-6.
constexpr double kParallelSineSquared = 1e-12;

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace

float SegmentSegmentDistanceSquared(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0,
                                    const glm::vec3& b1) noexcept {
    // Points a0 + s·da and b0 + t·db with s, t in [0, 1]. Setting both partial derivatives
    // of the squared distance to zero gives a 2x2 system; when its solution leaves the unit
    // square, the best point lies on the edge it left by, found by projecting again.
    // Double precision keeps the determinant meaningful for nearly parallel segments.
    const glm::dvec3 da = glm::dvec3(a1) - glm::dvec3(a0);
    const glm::dvec3 db = glm::dvec3(b1) - glm::dvec3(b0);
    const glm::dvec3 r = glm::dvec3(a0) - glm::dvec3(b0);
    const double aa = glm::dot(da, da);
    const double bb = glm::dot(db, db);
    const double br = glm::dot(db, r);
    double s = 0.0;
    double t = 0.0;
    if (aa == 0.0 && bb == 0.0) {
        // Two points.
    } else if (aa == 0.0) {
        t = Clamp01(br / bb);
    } else {
        const double ar = glm::dot(da, r);
        if (bb == 0.0) {
            s = Clamp01(-ar / aa);
        } else {
            const double ab = glm::dot(da, db);
            const double determinant = aa * bb - ab * ab;
            // Parallel segments: every s of the overlap is as good; start from s = 0 and let
            // the projections below find the overlap or the nearest ends.
            s = determinant > kParallelSineSquared * aa * bb
                    ? Clamp01((ab * br - ar * bb) / determinant)
                    : 0.0;
            t = (ab * s + br) / bb;
            if (t < 0.0) {
                t = 0.0;
                s = Clamp01(-ar / aa);
            } else if (t > 1.0) {
                t = 1.0;
                s = Clamp01((ab - ar) / aa);
            }
        }
    }
    const glm::dvec3 offset = r + s * da - t * db;
    return static_cast<float>(glm::dot(offset, offset));
}

float SegmentBoxDistanceSquared(const glm::vec3& a, const glm::vec3& b,
                                const OrientedBox& box) noexcept {
    // In the box's frame the box is [-h, h] on each axis and the segment is p(t) = o + t·d.
    // Along each axis the excess of p(t) over the slab is zero inside it and linear outside,
    // so the squared distance is a convex quadratic between the parameters where the
    // segment crosses a slab plane. Minimising each of those (at most seven) pieces in
    // closed form gives the exact distance.
    glm::vec3 origin;
    glm::vec3 direction;
    for (int axis = 0; axis < 3; ++axis) {
        origin[axis] = glm::dot(box.axes[axis], a - box.center);
        direction[axis] = glm::dot(box.axes[axis], b - a);
    }
    const glm::vec3& half = box.halfExtents;

    std::array<float, 8> breaks{};
    std::size_t count = 0;
    breaks[count++] = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            continue;
        }
        for (const float plane : {-half[axis], half[axis]}) {
            const float t = (plane - origin[axis]) / direction[axis];
            if (t > 0.0f && t < 1.0f) {
                breaks[count++] = t;
            }
        }
    }
    // At most six crossings: an insertion sort is all they need.
    for (std::size_t i = 2; i < count; ++i) {
        const float crossing = breaks[i];
        std::size_t at = i;
        for (; at > 1 && breaks[at - 1] > crossing; --at) {
            breaks[at] = breaks[at - 1];
        }
        breaks[at] = crossing;
    }
    breaks[count++] = 1.0f;

    // A placement that is not a number yields no finite piece and so never overlaps.
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t piece = 0; piece + 1 < count; ++piece) {
        const float from = breaks[piece];
        const float to = breaks[piece + 1];
        if (to <= from) {
            continue;
        }
        // Which side of each slab the piece lies on, read at its middle.
        const float middle = 0.5f * (from + to);
        glm::vec3 excess(0.0f);
        glm::vec3 slope(0.0f);
        bool outside = false;
        for (int axis = 0; axis < 3; ++axis) {
            const float at = origin[axis] + middle * direction[axis];
            if (at >= -half[axis] && at <= half[axis]) {
                continue;
            }
            excess[axis] = origin[axis] + (at > half[axis] ? -half[axis] : half[axis]);
            slope[axis] = direction[axis];
            outside = true;
        }
        if (!outside) {
            return 0.0f;
        }
        // Minimum of |excess + t·slope|² over [from, to].
        const float curvature = glm::dot(slope, slope);
        float t = from;
        if (curvature > 0.0f) {
            t = std::clamp(-glm::dot(excess, slope) / curvature, from, to);
        }
        const glm::vec3 gap = excess + t * slope;
        best = std::min(best, glm::dot(gap, gap));
    }
    return best;
}

bool Overlaps(const Capsule& first, const Capsule& second) noexcept {
    const float reach = first.radius + second.radius;
    return SegmentSegmentDistanceSquared(first.point0, first.point1, second.point0,
                                         second.point1) <= reach * reach;
}

bool Overlaps(const Capsule& capsule, const OrientedBox& box) noexcept {
    return SegmentBoxDistanceSquared(capsule.point0, capsule.point1, box) <=
           capsule.radius * capsule.radius;
}

}  // namespace engine
