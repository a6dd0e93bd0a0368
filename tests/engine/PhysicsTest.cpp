/*
 * Checks collider overlap queries from the arithmetic upwards. Distances between segments and
 * boxes are compared with hand-worked pairs and with dense sampling; single colliders are then
 * queried at radii a hair either side of touching; filters and the order of hits come last.
 * Builders such as Sphere and Scaled turn table rows into colliders and placements, which
 * ExpectOverlaps sets up and queries. A test that needs objects declares its World first, because
 * the calls that create and query name no world. Random draws use fixed seeds, so a failing trial
 * can be run again.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/HierarchyOrder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/TemplateJson.h"

namespace engine::physics_test {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The axis may have any length but zero, since it is normalised here: {1, 1, 0} will do as it
// stands.
glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Keeps the order of the hits, so ElementsAre on the result checks order as well as membership.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) {
        names.push_back(collider->name());
    }
    return names;
}

// --- Distances ------------------------------------------------------------------------------

struct SegmentPairCase {
    const char* label;
    // The ends of the first segment, then of the second. Equal ends make a point.
    glm::vec3 a0, a1, b0, b1;
    // Squared, as the tested function returns it: a gap of 3 is written as 9.
    float distanceSquared;
};

TEST(PhysicsGeometry, SegmentSegmentDistanceOfKnownPairs) {
    // The expected values can be worked by hand from the closest points. In "skew, two ends
    // closest" those are (1, 0, 0) and (2, 1, 0), which gives 1 + 1 = 2; in "parallel, end to end"
    // they are (1, 0, 0) and (3, 1, 0), which gives 4 + 1 = 5.
    const std::vector<SegmentPairCase> cases = {
        {"crossing", {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0.0f},
        {"skew, interior points closest", {-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, 4.0f},
        {"skew, two ends closest", {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 3, 0}, 2.0f},
        {"end to interior", {0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 4.0f},
        {"parallel, overlapping", {0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {6, 3, 0}, 9.0f},
        {"parallel, end to end", {0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {5, 1, 0}, 5.0f},
        {"parallel, opposite ways", {0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {3, 1, 0}, 5.0f},
        {"parallel, one inside the other", {0, 0, 0}, {10, 0, 0}, {4, 0, 2}, {5, 0, 2}, 4.0f},
        {"collinear, overlapping", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0.0f},
        {"collinear, apart", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, 4.0f},
        {"point and segment", {1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 1.0f},
        {"segment and point", {0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {3, 1, 0}, 2.0f},
        {"two points", {0, 0, 0}, {0, 0, 0}, {1, 2, 2}, {1, 2, 2}, 9.0f},
    };
    for (const SegmentPairCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FLOAT_EQ(SegmentSegmentDistanceSquared(c.a0, c.a1, c.b0, c.b1), c.distanceSquared);
        // The segments swap roles and both are reversed, which must not change the distance. A
        // mistake in handling one particular end or one particular segment shows up here even when
        // the first call happens to pass.
        EXPECT_FLOAT_EQ(SegmentSegmentDistanceSquared(c.b1, c.b0, c.a1, c.a0), c.distanceSquared);
    }
}

// Reference distances by brute force: the closest of many points along the first segment.
// The sampled minimum is never below the true one and at most half a step above it.
constexpr int kSamples = 2000;

// Projects the point onto the line and clamps t to the segment. When a equals b the length is zero
// and t stays 0, which gives the distance to a instead of a division of zero by zero. Doubles keep
// the reference finer than the float result it judges.
double PointSegmentDistance(const glm::dvec3& point, const glm::dvec3& a, const glm::dvec3& b) {
    const glm::dvec3 ab = b - a;
    const double lengthSquared = glm::dot(ab, ab);
    const double t =
        lengthSquared > 0.0 ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    return glm::length(point - (a + t * ab));
}

// Measures the point along each box axis and counts only what sticks out past the half extent.
// With half extents of 1, a point at (4, 5, 0.5) in the box's frame exceeds by 3 and 4 and not at
// all, so it is 5 away. Inside the box nothing is added and the result is exactly 0, which the box
// test relies on. The axes must be unit length and perpendicular.
double PointBoxDistance(const glm::dvec3& point, const OrientedBox& box) {
    double squared = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double local = glm::dot(glm::dvec3(box.axes[axis]), point - glm::dvec3(box.center));
        const double excess = std::abs(local) - static_cast<double>(box.halfExtents[axis]);
        if (excess > 0.0) {
            squared += excess * excess;
        }
    }
    return std::sqrt(squared);
}

// Takes both ends as samples, so a closest point that is an end of the segment is met without
// sampling error. `distance` receives a point in doubles and returns its plain, unsquared distance
// to the other shape.
template <class Distance>
double SampledMinimum(const glm::vec3& a, const glm::vec3& b, Distance distance) {
    double best = distance(glm::dvec3(a));
    for (int i = 1; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        best = std::min(best, distance(glm::mix(glm::dvec3(a), glm::dvec3(b), t)));
    }
    return best;
}

void ExpectMatchesSampling(float exactSquared, double sampled, const glm::vec3& a,
                           const glm::vec3& b) {
    const double exact = std::sqrt(static_cast<double>(exactSquared));
    // Half the spacing between samples. A distance changes no faster than the point moves, so the
    // best sample is at most this much worse than the true minimum: a segment 8 long has samples
    // 0.004 apart and a slack of 0.002. The extra 1e-4 below covers float rounding.
    const double step = static_cast<double>(glm::length(b - a)) / (2.0 * kSamples);
    // A negative square would have made `exact` NaN, and a comparison with NaN fails, so that
    // error is caught here too.
    EXPECT_LE(exact, sampled + 1e-4);
    EXPECT_LE(sampled, exact + step + 1e-4);
}

// One generator feeds all the draws, so their order matters: a draw added to or taken from a
// test's loop changes the shapes of all later trials.
class RandomShapes {
public:
    glm::vec3 Point(float extent) {
        std::uniform_real_distribution<float> along(-extent, extent);
        // Braces evaluate from left to right, so x, y and z are drawn in that order whatever the
        // compiler.
        return {along(engine_), along(engine_), along(engine_)};
    }
    float Between(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(engine_);
    }
    // Four independent normal values, normalised, are spread evenly over all rotations. Uniform
    // values would crowd towards the corners of their cube.
    glm::quat Rotation() {
        std::normal_distribution<float> normal;
        return glm::normalize(
            glm::quat(normal(engine_), normal(engine_), normal(engine_), normal(engine_)));
    }

private:
    std::mt19937 engine_{20240611u};
};

// Trials rotate through six kinds of pair, over eighty of each, so the degenerate ones are tested
// as often as the general one.
TEST(PhysicsGeometry, SegmentSegmentDistanceMatchesSampling) {
    RandomShapes random;
    for (int trial = 0; trial < 500; ++trial) {
        SCOPED_TRACE(trial);
        const glm::vec3 a0 = random.Point(3.0f);
        // Kind 1 makes the first segment a point. It is settled here, which is why the switch has
        // no case for it.
        const glm::vec3 a1 = trial % 6 == 1 ? a0 : random.Point(3.0f);
        glm::vec3 b0 = random.Point(3.0f);
        glm::vec3 b1 = random.Point(3.0f);
        switch (trial % 6) {
            case 2:  // parallel, either way round
                // A negative factor turns the second segment against the first, and a factor
                // beyond 1 either way makes it the longer of the two.
                b1 = b0 + random.Between(-2.0f, 2.0f) * (a1 - a0);
                break;
            case 3:  // on the same line
                // Both ends are measured from a0 in lengths of the first segment. Factors 0.5 and
                // 1.5 overlap its second half; 1.5 and 1.8 lie wholly beyond a1.
                b0 = a0 + random.Between(-2.0f, 2.0f) * (a1 - a0);
                b1 = a0 + random.Between(-2.0f, 2.0f) * (a1 - a0);
                break;
            case 4:  // nearly parallel
                // The directions differ by no more than 0.001 per coordinate. A check for exact
                // parallelism does not catch such a pair, while the closest points of the two
                // lines are badly conditioned.
                b1 = b0 + (a1 - a0) + 1e-3f * random.Point(1.0f);
                break;
            case 5:  // the second one a point
                b1 = b0;
                break;
            default:
                break;
        }
        const float exact = SegmentSegmentDistanceSquared(a0, a1, b0, b1);
        // Just the first segment is sampled. The distance from each sample to the second one is
        // computed in full, so the error stays one-dimensional and the bound in
        // ExpectMatchesSampling holds.
        const double sampled = SampledMinimum(
            a0, a1, [&](const glm::dvec3& p) { return PointSegmentDistance(p, b0, b1); });
        ExpectMatchesSampling(exact, sampled, a0, a1);
    }
}

TEST(PhysicsGeometry, SegmentBoxDistanceMatchesSampling) {
    RandomShapes random;
    int inside = 0;
    for (int trial = 0; trial < 500; ++trial) {
        SCOPED_TRACE(trial);
        OrientedBox box;
        box.center = random.Point(1.0f);
        box.axes = glm::mat3_cast(random.Rotation());
        // Every seventh box is flat along its third axis. Seven shares no factor with the four
        // kinds of segment below, so each kind meets flat boxes as well.
        box.halfExtents = {random.Between(0.0f, 2.0f), random.Between(0.0f, 2.0f),
                           trial % 7 == 0 ? 0.0f : random.Between(0.0f, 2.0f)};
        glm::vec3 a = random.Point(4.0f);
        glm::vec3 b = random.Point(4.0f);
        switch (trial % 4) {
            case 1:  // along a box axis, so two slabs are never crossed
                // Three shares no factor with four, so this case takes all three axes in turn. The
                // factor's sign decides which way the segment runs.
                b = a + random.Between(-6.0f, 6.0f) * box.axes[trial % 3];
                break;
            case 2:  // a point
                b = a;
                break;
            case 3:  // through the middle
                // Mirrors a through the centre, so the midpoint of the segment is the centre of
                // the box: (a + 2c - a) / 2 = c.
                b = 2.0f * box.center - a;
                break;
            default:
                break;
        }
        const float exact = SegmentBoxDistanceSquared(a, b, box);
        const double sampled =
            SampledMinimum(a, b, [&](const glm::dvec3& p) { return PointBoxDistance(p, box); });
        ExpectMatchesSampling(exact, sampled, a, b);
        // Zero means that some sample lay within all three slabs. The 125 trials aimed through the
        // middle feed this count, and the bound of 50 leaves room for boxes so thin that no sample
        // lands inside.
        inside += sampled == 0.0 ? 1 : 0;
        if (sampled == 0.0) {
            // Stricter than the comparison above, which would let a residue of up to 1e-4 pass: a
            // segment that enters the box must be at distance 0 exactly, or a query of radius 0
            // could miss it.
            EXPECT_EQ(exact, 0.0f);
        }
    }
    // The draw must include segments that enter the box.
    EXPECT_GT(inside, 50);
}

// --- One collider against one query -------------------------------------------------------

using Build = std::function<void(GameObject&)>;

// The builders capture by value because they run later, inside ExpectOverlaps, when these
// parameters no longer exist.
Build Sphere(float radius, glm::vec3 center = glm::vec3(0.0f)) {
    return [=](GameObject& object) {
        auto* collider = object.AddComponent<SphereCollider>();
        collider->radius = radius;
        collider->center = center;
    };
}

// `height` is the whole length, caps included. The direction is passed on unchecked, so that a row
// can try one that names no axis.
Build Capsule(int direction, float radius, float height) {
    return [=](GameObject& object) {
        auto* collider = object.AddComponent<CapsuleCollider>();
        collider->direction = direction;
        collider->radius = radius;
        collider->height = height;
    };
}

// `size` holds full edge lengths: {2, 2, 2} reaches 1 either side of the centre.
Build Box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
    return [=](GameObject& object) {
        auto* collider = object.AddComponent<BoxCollider>();
        collider->size = size;
        collider->center = center;
    };
}

// The defaults change nothing, so a row that writes {} leaves its object unturned and unscaled at
// the origin.
struct Placement {
    glm::vec3 position{0.0f};
    // The real part comes first, so this is no rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

Placement Scaled(glm::vec3 scale) {
    return {glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), scale};
}

Placement Turned(glm::quat rotation, glm::vec3 scale = glm::vec3(1.0f)) {
    return {glm::vec3(0.0f), rotation, scale};
}

// A capsule given by the two ends of its core and a radius around it.
struct Query {
    glm::vec3 point0;
    glm::vec3 point1;
    float radius;
};

// A ball is a capsule whose ends coincide, so the ball rows take the same query path as the
// capsule rows and try it with a core of zero length.
Query Ball(glm::vec3 center, float radius) {
    return {center, center, radius};
}

Query Stick(glm::vec3 from, glm::vec3 to, float radius) {
    return {from, to, radius};
}

struct OverlapCase {
    const char* label;
    Build shape;
    Placement placement;
    Query query;
    // Whether the collider must be found. Shapes that just touch count as overlapping.
    bool hit;
};

// Each case in a world of its own with one collider; the query runs both ways round.
void ExpectOverlaps(const std::vector<OverlapCase>& cases) {
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for each row and destroyed at the end of it, so no collider of an earlier row
        // can be counted in a later one.
        World world;
        GameObject* object = GameObject::Create("Shape");
        object->transform()->SetLocalPosition(c.placement.position);
        object->transform()->SetLocalRotation(c.placement.rotation);
        object->transform()->SetLocalScale(c.placement.scale);
        c.shape(*object);
        const Query& q = c.query;
        // With one collider in the world the number of hits says whether it was found, and a
        // collider reported twice fails as well.
        EXPECT_EQ(Physics::OverlapCapsule(q.point0, q.point1, q.radius).size(), c.hit ? 1u : 0u);
        // Which end of a capsule comes first must make no difference.
        EXPECT_EQ(Physics::OverlapCapsule(q.point1, q.point0, q.radius).size(), c.hit ? 1u : 0u);
    }
}

TEST(OverlapShapes, SphereCollider) {
    // A touching row has a partner that misses by 0.001. Scale (1, 3, 2) makes the radius 3, so a
    // ball of 1.5 touches at 4.5 along z, where z's own scale would reach just 3.5. In "centre
    // follows the object" the local (0, 2, 0) is doubled to (0, 4, 0), turned to (-4, 0, 0) and
    // then moved by 1 to (-3, 0, 0).
    ExpectOverlaps({
        {"ball touching", Sphere(1.0f), {}, Ball({3, 0, 0}, 2.0f), true},
        {"ball missing", Sphere(1.0f), {}, Ball({3.001f, 0, 0}, 2.0f), false},
        {"ball inside", Sphere(1.0f), {}, Ball({0.5f, 0, 0}, 0.0f), true},
        {"capsule side touching", Sphere(1.0f), {}, Stick({-5, 2, 0}, {5, 2, 0}, 1.0f), true},
        {"capsule side missing",
         Sphere(1.0f),
         {},
         Stick({-5, 2.001f, 0}, {5, 2.001f, 0}, 1.0f),
         false},
        {"capsule end touching", Sphere(1.0f), {}, Stick({2, 0, 0}, {6, 0, 0}, 1.0f), true},
        {"capsule end missing", Sphere(1.0f), {}, Stick({2.001f, 0, 0}, {6, 0, 0}, 1.0f), false},
        {"scaled by the largest component", Sphere(1.0f), Scaled({1, 3, 2}),
         Ball({0, 0, 4.5f}, 1.5f), true},
        {"scaled, missing", Sphere(1.0f), Scaled({1, 3, 2}), Ball({0, 0, 4.501f}, 1.5f), false},
        {"negative scale counts by size", Sphere(1.0f), Scaled({-2, 1, 1}), Ball({3, 0, 0}, 1.0f),
         true},
        // The centre is local: moved, turned and scaled with the object to (-3, 0, 0).
        {"centre follows the object",
         Sphere(0.5f, {0, 2, 0}),
         {{1, 0, 0}, Turn(90, {0, 0, 1}), {2, 2, 2}},
         Ball({-3, 0, 0}, 0.0f),
         true},
        {"centre is not a world offset",
         Sphere(0.5f, {0, 2, 0}),
         {{1, 0, 0}, Turn(90, {0, 0, 1}), {2, 2, 2}},
         Ball({1, 4, 0}, 0.5f),
         false},
    });
}

TEST(OverlapShapes, CapsuleCollider) {
    // Radius 0.5 and height 3 along y: the core runs from (0, -1, 0) to (0, 1, 0).
    const Build upright = Capsule(CapsuleCollider::kAxisY, 0.5f, 3.0f);
    // The limits add up from the core: 1 + 0.5 + 1 = 2.5 over the cap and 0.5 + 1 = 1.5 at the
    // side. Scale (1, 2, 1) makes the height 6 and leaves the radius at 0.5, so the core ends at
    // 2.5 and a ball of 1 touches at 4. Rows with a turned shape stay 0.001 off the limit on both
    // sides, because a rotation rounds and an exact touch could fall either way.
    ExpectOverlaps({
        {"ball on the cap touching", upright, {}, Ball({0, 2.5f, 0}, 1.0f), true},
        {"ball on the cap missing", upright, {}, Ball({0, 2.501f, 0}, 1.0f), false},
        {"ball on the side touching", upright, {}, Ball({1.5f, 0.75f, 0}, 1.0f), true},
        {"ball on the side missing", upright, {}, Ball({1.501f, 0.75f, 0}, 1.0f), false},
        {"parallel capsule touching", upright, {}, Stick({1, -3, 0}, {1, 3, 0}, 0.5f), true},
        {"parallel capsule missing",
         upright,
         {},
         Stick({1.001f, -3, 0}, {1.001f, 3, 0}, 0.5f),
         false},
        {"parallel capsule end to end", upright, {}, Stick({0, 2, 0}, {0, 5, 0}, 0.5f), true},
        {"parallel capsule end gap", upright, {}, Stick({0, 2.001f, 0}, {0, 5, 0}, 0.5f), false},
        {"crossing capsule touching", upright, {}, Stick({-5, 0, 1}, {5, 0, 1}, 0.5f), true},
        {"crossing capsule missing",
         upright,
         {},
         Stick({-5, 0, 1.001f}, {5, 0, 1.001f}, 0.5f),
         false},
        {"along x",
         Capsule(CapsuleCollider::kAxisX, 0.5f, 3.0f),
         {},
         Ball({2.5f, 0, 0}, 1.0f),
         true},
        {"along x, not y",
         Capsule(CapsuleCollider::kAxisX, 0.5f, 3.0f),
         {},
         Ball({0, 2.4f, 0}, 1.0f),
         false},
        {"along z",
         Capsule(CapsuleCollider::kAxisZ, 0.5f, 3.0f),
         {},
         Ball({0, 0, -2.5f}, 1.0f),
         true},
        {"an unknown direction counts as y",
         Capsule(7, 0.5f, 3.0f),
         {},
         Ball({0, 2.5f, 0}, 1.0f),
         true},
        // A height below twice the radius leaves a ball; a core of negative length would
        // reach (0, 0.5, 0).
        {"short capsule is a ball",
         Capsule(CapsuleCollider::kAxisY, 1.0f, 1.0f),
         {},
         Ball({0, 2, 0}, 1.0f),
         true},
        {"short capsule is no longer than a ball",
         Capsule(CapsuleCollider::kAxisY, 1.0f, 1.0f),
         {},
         Ball({0, 2.4f, 0}, 1.0f),
         false},
        {"height scales with its axis", upright, Scaled({1, 2, 1}), Ball({0, 4, 0}, 1.0f), true},
        {"height scales, missing", upright, Scaled({1, 2, 1}), Ball({0, 4.001f, 0}, 1.0f), false},
        {"height scale leaves the radius", upright, Scaled({1, 2, 1}), Ball({1.501f, 0, 0}, 1.0f),
         false},
        {"radius scales with the larger other axis", upright, Scaled({1, 1, 2}),
         Ball({2, 0, 0}, 1.0f), true},
        // Scale 4 across makes the radius 2 and the height of 3 too short: a ball.
        {"scaled into a ball", upright, Scaled({4, 1, 1}), Ball({0, 3, 0}, 1.0f), true},
        {"scaled into a ball, missing", upright, Scaled({4, 1, 1}), Ball({0, 3.001f, 0}, 1.0f),
         false},
        {"turned onto x", upright, Turned(Turn(90, {0, 0, 1})), Ball({2.5f, 0, 0}, 1.001f), true},
        {"turned onto x, missing", upright, Turned(Turn(90, {0, 0, 1})), Ball({2.5f, 0, 0}, 0.999f),
         false},
    });
}

TEST(OverlapShapes, BoxCollider) {
    const Build cube = Box({2, 2, 2});
    // The cube reaches 1 along each axis. From its corner (1, 1, 1) to (3, 3, 2) the offsets are
    // 2, 2 and 1, which makes a distance of 3. Corners and edges are where a test that merely grew
    // the box by the radius would report too much: 2.999 would then count as a hit.
    ExpectOverlaps({
        {"ball on a face touching", cube, {}, Ball({2, 0, 0}, 1.0f), true},
        {"ball on a face missing", cube, {}, Ball({2.001f, 0, 0}, 1.0f), false},
        {"ball inside", cube, {}, Ball({0.9f, -0.9f, 0.9f}, 0.0f), true},
        // Offsets 0.75 and 1 from the edge at x = y = 1: distance 1.25.
        {"ball on an edge touching", cube, {}, Ball({1.75f, 2, 0}, 1.25f), true},
        {"ball on an edge missing", cube, {}, Ball({1.75f, 2, 0}, 1.249f), false},
        {"ball on a corner touching", cube, {}, Ball({3, 3, 2}, 3.0f), true},
        {"ball on a corner missing", cube, {}, Ball({3, 3, 2}, 2.999f), false},
        {"capsule through the box", cube, {}, Stick({-5, 0.3f, 0.2f}, {5, -0.4f, 0}, 0.0f), true},
        // Both ends are far from the box; the segment passes over the whole top face.
        {"capsule over a face touching", cube, {}, Stick({-5, 1.5f, 0}, {5, 1.5f, 0}, 0.5f), true},
        {"capsule over a face missing",
         cube,
         {},
         Stick({-5, 1.501f, 0}, {5, 1.501f, 0}, 0.5f),
         false},
        // The line x + y = 3 passes the edge x = y = 1 at 1/sqrt(2) = 0.7071.
        {"capsule across an edge hitting", cube, {}, Stick({3, 0, 0}, {0, 3, 0}, 0.708f), true},
        {"capsule across an edge missing", cube, {}, Stick({3, 0, 0}, {0, 3, 0}, 0.706f), false},
        {"capsule ending short of a face", cube, {}, Stick({5, 0, 0}, {2, 0, 0}, 0.999f), false},
        {"centre offset", Box({2, 2, 2}, {0, 5, 0}), {}, Ball({0, 5, 0}, 0.0f), true},
        {"centre offset, old place empty",
         Box({2, 2, 2}, {0, 5, 0}),
         {},
         Ball({0, 0, 0}, 0.5f),
         false},
    });
}

TEST(OverlapShapes, RotatedAndScaledBoxes) {
    const Build cube = Box({2, 2, 2});
    // The point (0.9, 0, 0.9) has |x| + |z| = 1.8, which is 0.386 over the square root of 2.
    // Divided by that root, it is 0.273 from the slanted face, between the radii 0.25 and 0.3 used
    // below. The corner itself lies 1.414 along x, one unit short of the ball at 2.414.
    const Placement diamond = Turned(Turn(45, kUp));
    // Turned 45 degrees about y the cube is |x| + |z| <= sqrt(2) across the middle.
    ExpectOverlaps({
        {"unturned corner region is inside", cube, {}, Ball({0.9f, 0, 0.9f}, 0.0f), true},
        {"turned: corner region is outside", cube, diamond, Ball({0.9f, 0, 0.9f}, 0.25f), false},
        {"turned: reached from the corner region", cube, diamond, Ball({0.9f, 0, 0.9f}, 0.3f),
         true},
        {"unturned: beyond the face", cube, {}, Ball({1.35f, 0, 0}, 0.3f), false},
        {"turned: the corner pokes out", cube, diamond, Ball({1.35f, 0, 0}, 0.0f), true},
        {"turned: at the corner", cube, diamond, Ball({2.4142136f, 0, 0}, 1.001f), true},
        {"turned: short of the corner", cube, diamond, Ball({2.4142136f, 0, 0}, 0.999f), false},
        {"scaled per axis", cube, Scaled({2, 1, 3}), Ball({3, 0, 0}, 1.0f), true},
        {"scaled per axis, missing", cube, Scaled({2, 1, 3}), Ball({3.001f, 0, 0}, 1.0f), false},
        {"scaled per axis, deep side", cube, Scaled({2, 1, 3}), Ball({0, 0, 4}, 1.0f), true},
        {"scaled per axis, thin side", cube, Scaled({2, 1, 3}), Ball({0, 2.001f, 0}, 1.0f), false},
        // Scale (2, 1, 1) turned 90 degrees about y: long along z, half a unit along x.
        {"scaled then turned: long side", cube, Turned(Turn(90, kUp), {2, 1, 1}),
         Ball({0, 0, 3}, 1.001f), true},
        {"scaled then turned: long side short", cube, Turned(Turn(90, kUp), {2, 1, 1}),
         Ball({0, 0, 3}, 0.999f), false},
        {"scaled then turned: short side", cube, Turned(Turn(90, kUp), {2, 1, 1}),
         Ball({2, 0, 0}, 1.001f), true},
        {"scaled then turned: short side short", cube, Turned(Turn(90, kUp), {2, 1, 1}),
         Ball({2, 0, 0}, 0.999f), false},
    });
}

// The expected points come from Transform::TransformPoint instead of hand-worked numbers, so this
// test ties the box's world shape to the transform itself, with position, rotation, uneven scale
// and a centre offset all at work together.
TEST(OverlapShapes, BoxCornersFollowTheTransform) {
    World world;
    GameObject* object = GameObject::Create("Box");
    object->transform()->SetLocalPosition({1, 2, 3});
    // Two turns about different axes do not commute, so a rotation composed in the wrong order
    // would put the corners elsewhere.
    object->transform()->SetLocalRotation(Turn(30, {1, 1, 0}) * Turn(20, {0, 0, 1}));
    object->transform()->SetLocalScale({1, 2, 0.5f});
    auto* box = object->AddComponent<BoxCollider>();
    box->size = {2, 1, 4};
    box->center = {0.5f, 0, -1};
    // Points just inside and just outside each corner, placed by the transform itself.
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 1.0f}) {
                // Relative to the box's centre. Shrinking it to 0.99 comes short of three faces at
                // once and stretching it to 1.01 passes them, by 0.01 world units on each axis:
                // along y that is half of 1, times 0.01, times the scale of 2.
                const glm::vec3 corner = 0.5f * box->size * glm::vec3(x, y, z);
                const Transform& placement = *object->transform();
                SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
                EXPECT_EQ(Physics::OverlapSphere(
                              placement.TransformPoint(box->center + 0.99f * corner), 0.0f)
                              .size(),
                          1u);
                EXPECT_EQ(Physics::OverlapSphere(
                              placement.TransformPoint(box->center + 1.01f * corner), 0.0f)
                              .size(),
                          0u);
            }
        }
    }
}

TEST(OverlapShapes, ScaleOfParentsCounts) {
    World world;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The size keeps its default of one unit, which the parent's scale doubles. The face towards
    // +x is then at 2 + 1 = 3, half a unit from the ball's centre at 3.5.
    child->AddComponent<BoxCollider>();
    // World centre (2, 0, 0), half size 1.
    EXPECT_THAT(Names(Physics::OverlapSphere({3.5f, 0, 0}, 0.5f)), ElementsAre("Child"));
    EXPECT_THAT(Physics::OverlapSphere({3.501f, 0, 0}, 0.5f), IsEmpty());
    // Moving the parent moves the shape with it.
    parent->transform()->SetLocalPosition({0, 10, 0});
    // No Step runs between the move and these queries, so they have to work from the present
    // transform: the old place must be empty at once and the new one occupied.
    EXPECT_THAT(Physics::OverlapSphere({3.5f, 0, 0}, 0.5f), IsEmpty());
    EXPECT_THAT(Names(Physics::OverlapSphere({3.5f, 10, 0}, 0.5f)), ElementsAre("Child"));
}

// --- Which colliders a query sees ----------------------------------------------------------

SphereCollider* SphereAtOrigin(const std::string& name, Transform* parent = nullptr) {
    // The local position stays at zero, so under a parent at the origin these spheres overlap a
    // query made there. The tests below then differ by state or order and not by distance.
    return GameObject::Create(name, parent)->AddComponent<SphereCollider>();
}

// Queries pass far colliders over by bounding balls before the exact tests. Against shapes
// far from the origin, turned and scaled, with the query's radius set to the exact distance
// (so that every case sits on the edge of touching, where rounding decides), a query must
// find exactly what the exact test of the world shape says.
TEST(OverlapShapes, BoundingBallsKeepEveryShapeTheExactTestFinds) {
    std::mt19937 random(11u);
    std::uniform_real_distribution<float> far(-5000.0f, 5000.0f);
    std::uniform_real_distribution<float> near(-4.0f, 4.0f);
    std::uniform_real_distribution<float> size(0.3f, 3.0f);
    std::normal_distribution<float> turn;
    int hits = 0;
    for (int trial = 0; trial < 300; ++trial) {
        World world;
        GameObject* object = GameObject::Create("Shape");
        // Floats near 5000 are about 0.0005 apart, so rounding at these positions is large enough
        // to matter when a shape is compared with a radius that just touches it.
        const glm::vec3 at(far(random), far(random), far(random));
        object->transform()->SetLocalPosition(at);
        object->transform()->SetLocalRotation(
            glm::normalize(glm::quat(turn(random), turn(random), turn(random), turn(random))));
        object->transform()->SetLocalScale({size(random), size(random), size(random)});
        const glm::vec3 point0 = at + glm::vec3(near(random), near(random), near(random));
        // Every fourth query is a ball; the others are segments along x.
        const glm::vec3 point1 = trial % 4 == 0 ? point0 : point0 + glm::vec3(near(random), 0, 0);
        // The distance from the query's segment to the shape, and the exact test at it.
        float gap = 0.0f;
        // The lambdas copy the world shape once the object has been placed. The expected answer
        // thus starts from the same rounded shape that the collider reports.
        std::function<bool(float)> exact;
        switch (trial % 3) {
            case 0: {
                const SphereCollider* sphere = object->AddComponent<SphereCollider>();
                const glm::vec3 centre = sphere->worldCenter();
                const float reach = sphere->worldRadius();
                // Negative when the segment passes within the sphere; the loop below raises it to
                // 0, since a query's radius starts there.
                gap = std::sqrt(SegmentPointDistanceSquared(point0, point1, centre)) - reach;
                exact = [=](float radius) {
                    // Touching counts, hence <=. Comparing squares keeps the rounding of a square
                    // root out of the expected answer.
                    return SegmentPointDistanceSquared(point0, point1, centre) <=
                           (radius + reach) * (radius + reach);
                };
                break;
            }
            case 1: {
                const OrientedBox box = object->AddComponent<BoxCollider>()->worldBox();
                gap = std::sqrt(SegmentBoxDistanceSquared(point0, point1, box));
                exact = [=](float radius) {
                    // The qualification is needed, because plain Capsule names the builder
                    // function above.
                    return Overlaps(engine::Capsule{point0, point1, radius}, box);
                };
                break;
            }
            default: {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                // This branch takes trials 2, 5, 8 and so on, which alternate between even and
                // odd, so both lying directions occur.
                capsule->direction =
                    trial % 2 == 0 ? CapsuleCollider::kAxisX : CapsuleCollider::kAxisZ;
                const engine::Capsule shape = capsule->worldCapsule();
                gap = std::sqrt(SegmentSegmentDistanceSquared(point0, point1, shape.point0,
                                                              shape.point1)) -
                      shape.radius;
                exact = [=](float radius) {
                    return Overlaps(engine::Capsule{point0, point1, radius}, shape);
                };
                break;
            }
        }
        // The root may round to just under the true distance, so the exact test can say no at the
        // first radius and yes at the second, which is the next float up. Neither answer is
        // demanded; the query has to give the same one.
        for (const float radius :
             {std::max(gap, 0.0f), std::nextafter(std::max(gap, 0.0f), 1e9f)}) {
            SCOPED_TRACE(::testing::Message() << "trial " << trial << ", radius " << radius);
            const bool expected = exact(radius);
            hits += expected ? 1 : 0;
            EXPECT_EQ(Physics::OverlapCapsule(point0, point1, radius).size(), expected ? 1u : 0u);
        }
    }
    // The edge must really be met: most cases touch at the exact distance or just past it.
    EXPECT_GT(hits, 300);
}

// All objects but Far share the origin, so being absent from a result comes from state, layer or
// mask. Names are listed in creation order, which is also the order of the roots.
TEST(OverlapFilter, OnlyLiveCollidersOnLayersOfTheMask) {
    World world;
    SphereCollider* plain = SphereAtOrigin("Plain");
    SphereCollider* disabled = SphereAtOrigin("Disabled");
    disabled->SetEnabled(false);
    GameObject* inactive = SphereAtOrigin("Inactive")->gameObject();
    inactive->SetActive(false);
    GameObject* parent = GameObject::Create("Parent");
    SphereAtOrigin("UnderInactive", parent->transform());
    // The child stays active itself; being under an inactive parent is enough to hide it.
    parent->SetActive(false);
    SphereCollider* trigger = SphereAtOrigin("Trigger");
    // Triggers are reported like other colliders, so telling them apart is left to the caller.
    trigger->isTrigger = true;
    SphereAtOrigin("Layer5")->gameObject()->SetLayer(5);
    SphereAtOrigin("Layer31")->gameObject()->SetLayer(31);
    // A mask is an int with 32 bits and has none for layer 40, so not even kAllLayers finds this
    // one.
    SphereAtOrigin("Layer40")->gameObject()->SetLayer(40);
    SphereCollider* far = SphereAtOrigin("Far");
    far->transform()->SetLocalPosition({10, 0, 0});
    // Detached objects are not part of the world, so this sphere must stay unseen although it also
    // sits at the origin.
    const std::unique_ptr<GameObject> detached = GameObject::CreateDetached("Template");
    detached->AddComponent<SphereCollider>();

    const auto found = [](int mask) { return Names(Physics::OverlapSphere({0, 0, 0}, 1, mask)); };
    const int layer5 = 1 << 5;
    // Bit 31 is the sign bit, so this mask is negative. The shift is done unsigned and converted
    // afterwards, and the query must still treat it as a plain set of bits.
    const int layer31 = static_cast<int>(1u << 31);
    EXPECT_THAT(found(Physics::kAllLayers), ElementsAre("Plain", "Trigger", "Layer5", "Layer31"));
    // Mask 1 is bit 0, the layer of objects that were never given another.
    EXPECT_THAT(found(1), ElementsAre("Plain", "Trigger"));
    EXPECT_THAT(found(layer5), ElementsAre("Layer5"));
    EXPECT_THAT(found(layer31), ElementsAre("Layer31"));
    EXPECT_THAT(found(~layer5), ElementsAre("Plain", "Trigger", "Layer31"));
    EXPECT_THAT(found(0), IsEmpty());

    // Flags and layers are read as they are at the time of the query.
    disabled->SetEnabled(true);
    inactive->SetActive(true);
    parent->SetActive(true);
    plain->gameObject()->SetLayer(5);
    // The newly enabled ones appear at their places in the hierarchy, not at the end, although
    // they became live last.
    EXPECT_THAT(found(Physics::kAllLayers),
                ElementsAre("Plain", "Disabled", "Inactive", "UnderInactive", "Trigger", "Layer5",
                            "Layer31"));
    EXPECT_THAT(found(layer5), ElementsAre("Plain", "Layer5"));

    // Destruction is deferred to the end of the frame.
    world.Destroy(plain->gameObject());
    // The first call destroys a whole object and this one just a component, so both kinds of
    // removal are covered.
    world.Destroy(trigger);
    EXPECT_THAT(found(layer5), ElementsAre("Plain", "Layer5"));
    // Ends the frame and so carries out both destructions. Until then the two colliders still
    // count as live.
    world.Step();
    EXPECT_THAT(found(Physics::kAllLayers),
                ElementsAre("Disabled", "Inactive", "UnderInactive", "Layer5", "Layer31"));
}

TEST(OverlapFilter, TemplatesAreInertAndTheirCopiesAreFound) {
    World world;
    // Comes before the template is read, because the JSON names its component types by string
    // alone.
    Physics::RegisterComponents();
    Json document = Json::parse(R"({"name": "Gate", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0],
                                           "size": [4, 2, 1]}},
        {"type": "SphereCollider", "fields": {"center": [5, 0, 0], "radius": 0.25}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 4, "direction": 2}}]})");
    std::unique_ptr<GameObject> gate;
    // An assertion that stops the test, since `gate` is dereferenced below.
    ASSERT_TRUE(ReadTemplate(document, gate).ok());
    // The template's shapes lie within 10 of the origin, so an empty result shows that a template
    // takes no part in queries, not that it is out of reach.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 10), IsEmpty());

    GameObject* placed = Instantiate(*gate, {0, 0, 20}, glm::quat(1, 0, 0, 0));
    const auto* box = placed->GetComponent<BoxCollider>();
    const auto* sphere = placed->GetComponent<SphereCollider>();
    const auto* capsule = placed->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(box && sphere && capsule);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(box->size, glm::vec3(4, 2, 1));
    // The JSON leaves this flag out for the sphere, so it must keep its default and not pick up
    // the box's value.
    EXPECT_FALSE(sphere->isTrigger);
    EXPECT_EQ(sphere->center, glm::vec3(5, 0, 0));
    EXPECT_EQ(sphere->radius, 0.25f);
    EXPECT_EQ(capsule->direction, CapsuleCollider::kAxisZ);

    // Each shape alone: the box's far face, the small ball, the capsule's cap along z.
    const auto found = [](glm::vec3 at) { return Physics::OverlapSphere(at, 0.0f); };
    // Relative to the object the box spans 2 either side in x and 0 to 2 in y, so this point is on
    // its upper edge. The ball ends at 5 + 0.25, and the capsule of height 4 reaches 2 along z, to
    // 22.
    EXPECT_THAT(found({2, 2, 20}), ElementsAre(box));
    EXPECT_THAT(found({5.25f, 0, 20}), ElementsAre(sphere));
    EXPECT_THAT(found({0, 0, 22}), ElementsAre(capsule));
    // Half a unit up is within the box and exactly on the capsule's side. Hits on one object come
    // in the order of its components.
    EXPECT_THAT(found({0, 0.5f, 20}), ElementsAre(box, capsule));
}

// --- Order ---------------------------------------------------------------------------------

// What the world's own walk yields: the enabled colliders of active objects, in frame order.
std::vector<Collider*> WalkOrder(const World& world) {
    std::vector<Collider*> live = world.FindObjectsOfType<Collider>();
    // A disabled component on an active object can be part of the walk but must not be a hit.
    // Erasing keeps the others in their order.
    std::erase_if(live, [](const Collider* collider) { return !collider->enabled(); });
    return live;
}

TEST(OverlapOrder, HitsFollowTheHierarchyNotTheEnableOrder) {
    World world;
    GameObject* b = GameObject::Create("B");
    GameObject* b1 = GameObject::Create("B1", b->transform());
    GameObject* a = GameObject::Create("A");
    GameObject* a1 = GameObject::Create("A1", a->transform());
    GameObject* a1x = GameObject::Create("A1x", a1->transform());
    GameObject* a2 = GameObject::Create("A2", a->transform());
    GameObject* c = GameObject::Create("C");
    // Colliders are added in an order that matches neither the creation of the objects nor the
    // hierarchy, so a query that listed them as they were registered would fail.
    auto* a1xSphere = a1x->AddComponent<SphereCollider>();
    auto* b1Box = b1->AddComponent<BoxCollider>();
    auto* aBox = a->AddComponent<BoxCollider>();
    auto* aSphere = a->AddComponent<SphereCollider>();
    auto* a2Capsule = a2->AddComponent<CapsuleCollider>();
    auto* bSphere = b->AddComponent<SphereCollider>();
    auto* a1Sphere = a1->AddComponent<SphereCollider>();
    auto* cBox = c->AddComponent<BoxCollider>();
    // Re-enabled, the first component of A is the last collider to have become live.
    aBox->SetEnabled(false);
    aBox->SetEnabled(true);
    // A      (box, sphere)
    // ├─ A2  (capsule)
    // └─ A1  (sphere)
    //    └─ A1x (sphere)
    // B      (sphere)
    // C      (box)
    // └─ B1  (box)
    a->transform()->SetAsFirstSibling();
    a2->transform()->SetAsFirstSibling();
    // B1 was created second, but under C it moves to the very end of the walk.
    b1->transform()->SetParent(c->transform());

    // An object's own colliders come first, in component order, then its children's, each subtree
    // being finished before the next sibling starts.
    const std::vector<Collider*> expected = {aBox,      aSphere, a2Capsule, a1Sphere,
                                             a1xSphere, bSphere, cBox,      b1Box};
    const std::vector<Collider*> hits = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    EXPECT_THAT(hits, ElementsAreArray(expected));
    // The list written out by hand and the world's own walk must agree, so neither can drift from
    // the other unnoticed.
    EXPECT_THAT(hits, ElementsAreArray(WalkOrder(world)));
    // Asking again must give the same order: a query may not disturb what the next one relies on.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f), hits);

    // A subset keeps the same relative order.
    a->transform()->SetLocalPosition({50, 0, 0});
    // Moving A takes A2, A1 and A1x along, so five of the eight colliders leave and those of B, C
    // and B1 stay.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1.0f), ElementsAre(bSphere, cBox, b1Box));
}

TEST(OverlapOrder, SurvivingObjectsFirstThenScenesInLoadOrder) {
    World world;
    world.SetBuildList({"Track"});
    world.SetScenePopulator([](Scene& scene) {
        // Built detached and then handed to the scene, so that the root belongs to the scene being
        // filled and not to the one where new objects otherwise go.
        std::unique_ptr<GameObject> root = GameObject::CreateDetached("TrackRoot");
        root->AddComponent<SphereCollider>();
        scene.AdoptRoot(std::move(root));
    });
    SphereAtOrigin("First");
    GameObject* kept = SphereAtOrigin("Kept")->gameObject();
    // Created after First, yet listed before it from here on: surviving objects are walked ahead
    // of the scenes.
    world.DontDestroyOnLoad(*kept);
    ASSERT_TRUE(world.LoadScene("Track", LoadSceneMode::Additive));
    // The load is followed by a Step, so that the scene's contents are in place before the query.
    // The unload below is treated alike.
    world.Step();
    // Created after TrackRoot but listed before it, because it joins First's scene, which was
    // there before Track.
    SphereAtOrigin("Later");

    const std::vector<Collider*> hits = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    EXPECT_THAT(Names(hits), ElementsAre("Kept", "First", "Later", "TrackRoot"));
    EXPECT_THAT(hits, ElementsAreArray(WalkOrder(world)));

    ASSERT_TRUE(world.UnloadScene("Track"));
    world.Step();
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)),
                ElementsAre("Kept", "First", "Later"));
}

// Enough colliders that a wide query is ordered by walking the scenes and a narrow one by
// locating each hit: both must give the world's own order.
TEST(OverlapOrder, WideAndNarrowQueriesAgreeWithTheWorldsWalk) {
    World world;
    std::mt19937 random(11u);
    // Takes the generator's raw output, whose sequence the standard fixes, unlike that of the
    // distributions. `bound` must not be 0, as the remainder would be undefined.
    const auto below = [&](std::size_t bound) {
        return static_cast<std::size_t>(random() % bound);
    };
    std::vector<Transform*> nodes;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 150; ++i) {
        // About a third of the nodes become roots and the others hang under any earlier node,
        // which gives trees of uneven depth. The check for an empty list comes first and keeps the
        // bound above 0.
        Transform* parent = nodes.empty() || below(3) == 0 ? nullptr : nodes[below(nodes.size())];
        GameObject* object = GameObject::Create("Node" + std::to_string(i), parent);
        // Sets the world position, so nodes stand on a grid 12 wide whatever their parents are:
        // node 149 is at (5, 0, 12). Neighbours in space are therefore often far apart in the
        // hierarchy.
        object->transform()->SetPosition(
            {static_cast<float>(i % 12), 0.0f, static_cast<float>(i / 12)});
        // The draw happens once, before the loop, and gives one or two colliders per node, so some
        // ties have to be settled by component order.
        for (std::size_t shapes = 1 + below(2); shapes > 0; --shapes) {
            switch (below(3)) {
                case 0:
                    colliders.push_back(object->AddComponent<SphereCollider>());
                    break;
                case 1:
                    colliders.push_back(object->AddComponent<BoxCollider>());
                    break;
                default:
                    colliders.push_back(object->AddComponent<CapsuleCollider>());
                    break;
            }
        }
        nodes.push_back(object->transform());
    }
    // Shuffle the order in which they became live, the sibling order and the scenes.
    for (int i = 0; i < 100; ++i) {
        Collider* toggled = colliders[below(colliders.size())];
        toggled->SetEnabled(false);
        // Three times out of four the collider comes back, now as the latest to become live.
        // Otherwise it stays off, unless a later round picks it again, and must be missing from
        // both lists.
        toggled->SetEnabled(below(4) != 0);
        nodes[below(nodes.size())]->SetSiblingIndex(below(6));
    }
    for (int i = 0; i < 3; ++i) {
        world.DontDestroyOnLoad(*nodes[below(nodes.size())]->gameObject());
    }

    const std::vector<Collider*> everything = WalkOrder(world);
    // Without this many colliders the wide query below might not go past the limit, and one of the
    // two ways of ordering would go untested.
    ASSERT_GT(everything.size(), 2 * HierarchyOrder::kLocateLimit);
    // The grid's corners are less than 9 from this centre, so a radius of 100 takes in everything
    // and the whole order is compared.
    EXPECT_EQ(Physics::OverlapSphere({6, 0, 6}, 100.0f), everything);

    int narrowWithSeveralHits = 0;
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 at(static_cast<float>(below(12)), 0.0f, static_cast<float>(below(13)));
        const std::vector<Collider*> hits = Physics::OverlapSphere(at, 1.2f);
        // The full walk cut down to the colliders that were hit. This checks order and not reach:
        // a hit that is repeated, or is missing from the walk, makes the lists differ as well.
        std::vector<Collider*> expected = everything;
        std::erase_if(expected, [&](Collider* collider) {
            return std::find(hits.begin(), hits.end(), collider) == hits.end();
        });
        EXPECT_EQ(hits, expected);
        // Makes sure that these queries really are narrow and stay on the other side of the limit
        // from the wide one.
        EXPECT_LE(hits.size(), HierarchyOrder::kLocateLimit);
        // Lists of none or one are in order by nature, so queries with at least three hits are
        // counted, and over half of the forty must be of that kind.
        narrowWithSeveralHits += hits.size() > 2 ? 1 : 0;
    }
    EXPECT_GT(narrowWithSeveralHits, 20);
}

}  // namespace engine::physics_test
