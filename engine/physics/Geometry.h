#pragma once

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace engine {

// World-space shapes and the exact distances between them that overlap queries need. Every
// shape a query meets is a segment swept by a ball (capsule, sphere) or an oriented box, so
// every test comes down to a squared distance from a segment compared with a squared radius.

// The set of points within `radius` of the segment from point0 to point1; a sphere when the
// two points coincide.
struct Capsule {
    glm::vec3 point0{0.0f};
    glm::vec3 point1{0.0f};
    float radius = 0.0f;
};

// A box turned by a rotation: its centre, its unit axes as the columns of `axes` (they must
// be orthonormal) and its half size along each of them.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
};

// Squared distance from `point` to the segment from a to b (a point when a == b). Inline:
// queries run it once per collider they visit.
[[nodiscard]] inline float SegmentPointDistanceSquared(const glm::vec3& a, const glm::vec3& b,
                                                       const glm::vec3& point) noexcept {
    const glm::vec3 ab = b - a;
    const glm::vec3 ap = point - a;
    const float along = glm::dot(ap, ab);
    if (along <= 0.0f) {
        return glm::dot(ap, ap);
    }
    const float lengthSquared = glm::dot(ab, ab);
    if (along >= lengthSquared) {
        const glm::vec3 bp = point - b;
        return glm::dot(bp, bp);
    }
    const glm::vec3 offset = ap - (along / lengthSquared) * ab;
    return glm::dot(offset, offset);
}

// A capsule as a query asks it of many shapes: with the ball that holds it worked out once,
// so that a shape whose own bounding ball lies clearly apart from that one is passed over
// with one distance, and then one whose bounding ball lies clearly apart from the capsule
// itself, before the exact test.
class CapsuleQuery {
public:
    explicit CapsuleQuery(const Capsule& capsule) noexcept
        : capsule_(capsule),
          middle_(0.5f * (capsule.point0 + capsule.point1)),
          reach_(0.5f * glm::length(capsule.point1 - capsule.point0) + capsule.radius) {
        // The middle and the half length carry rounding the exact tests do not have, of
        // the order of a float's precision times the size of the coordinates; the slack is
        // a hundred times that, so every shape the exact tests could find is kept.
        const glm::vec3 size = glm::abs(middle_);
        slack_ = kRelativeSlack * (reach_ + std::max({size.x, size.y, size.z}));
    }

    [[nodiscard]] const Capsule& capsule() const noexcept { return capsule_; }

    // Whether the ball of `radius` around `center` lies clearly apart from the query's ball,
    // so that no exact test is needed. A centre or radius that is not a number is never
    // apart: the exact test decides.
    [[nodiscard]] bool ApartFrom(const glm::vec3& center, float radius) const noexcept {
        const glm::vec3 gap = center - middle_;
        const float limit = reach_ + slack_ + radius * (1.0f + kRelativeSlack);
        return glm::dot(gap, gap) > limit * limit;
    }

    // Whether the ball of `radius` around `center` lies clearly apart from the capsule. The
    // exact tests between segments run in double, so a margin keeps the shapes they find
    // at touching distance.
    [[nodiscard]] bool SegmentApartFrom(const glm::vec3& center, float radius) const noexcept {
        const float limit = (capsule_.radius + radius) * (1.0f + kRelativeSlack);
        return SegmentPointDistanceSquared(capsule_.point0, capsule_.point1, center) >
               limit * limit;
    }

private:
    static constexpr float kRelativeSlack = 1e-5f;

    Capsule capsule_;
    glm::vec3 middle_;
    float reach_;
    float slack_;
};

// Squared distance between the closest points of segment a0-a1 and segment b0-b1; either
// may be a single point, and parallel segments are handled.
[[nodiscard]] float SegmentSegmentDistanceSquared(const glm::vec3& a0, const glm::vec3& a1,
                                                  const glm::vec3& b0,
                                                  const glm::vec3& b1) noexcept;

// Squared distance from the segment a-b to the solid box: zero when the segment enters it.
[[nodiscard]] float SegmentBoxDistanceSquared(const glm::vec3& a, const glm::vec3& b,
                                              const OrientedBox& box) noexcept;

// Whether the shapes touch or overlap: the distance of their cores is at most the sum of
// their radii (which must not be negative), so shapes that just touch count.
[[nodiscard]] bool Overlaps(const Capsule& first, const Capsule& second) noexcept;
[[nodiscard]] bool Overlaps(const Capsule& capsule, const OrientedBox& box) noexcept;

}  // namespace engine
