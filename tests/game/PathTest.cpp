/*
 * Builds straight and quadratic Bezier paths from control points and compares the generated
 * points, tangents and side vectors with values worked out by hand. The straight path rounds its
 * step count up and shrinks the steps so the end is reached, while the curve walks its length in
 * full spacings and drops what is left over. Both keep the three lists the same length, with one
 * tangent and one normal per point. Create has to run before the lists hold anything, and too few
 * control points leave them as they were.
 */
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/track/CurvePath.h"
#include "game/track/LinearPath.h"

namespace path_test {

using glm::vec3;
using RoadCreator::CurvePath;
using RoadCreator::LinearPath;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr vec3 kUp{0.0f, 1.0f, 0.0f};

// A NaN component makes the length NaN and the comparison false, so a broken vector fails to match
// instead of slipping through.
MATCHER_P2(VecNear, expected, tolerance, "") {
    return glm::length(arg - expected) <= tolerance;
}

// --- LinearPath ---

struct SegmentCase {
    vec3 from;
    vec3 to;
    float spacing;
    // Points, not steps, so one more than the step count: 2.2 long at 0.5 gives 5 steps and 6
    // points, with gap = 2.2 / 5 = 0.44.
    std::size_t count;
    float gap;
};

TEST(LinearPathTest, CutsASegmentIntoEqualStepsNoLongerThanTheSpacing) {
    const SegmentCase cases[] = {
        {{0, 0, 0}, {0, 0, 2.2f}, 0.5f, 6, 0.44f},     // ceil(4.4) = 5 steps
        {{5, 1, -3}, {5, 1, -0.8f}, 0.5f, 6, 0.44f},   // the same away from the origin
        {{0, 0, 0}, {0, 0, 2.0f}, 0.5f, 5, 0.5f},      // an exact multiple adds no point
        {{1, 0, 1}, {1, 0, 1.3f}, 0.5f, 2, 0.3f},      // shorter than one spacing
        {{0, 0, 0}, {3, 0, 4}, 2.0f, 4, 5.0f / 3.0f},  // diagonal, ceil(2.5) = 3 steps
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "to z " << c.to.z << ", spacing " << c.spacing);
        LinearPath path;
        path.Create({c.from, c.to}, c.spacing, 10.0f);

        EXPECT_EQ(path.spacing, c.spacing);
        EXPECT_EQ(path.resolution, 10.0f);
        const std::vector<vec3>& samples = path.EvenlyPoints();
        // Must be an ASSERT, because front() and back() are undefined on an empty vector. A
        // failure ends the whole test, so later rows are not tried.
        ASSERT_THAT(samples, SizeIs(c.count));
        // The start has to match exactly, whereas the end is allowed the rounding error of the
        // computed steps.
        EXPECT_EQ(samples.front(), c.from);
        EXPECT_THAT(samples.back(), VecNear(c.to, 1e-5f));
        for (std::size_t i = 1; i < samples.size(); ++i) {
            EXPECT_NEAR(glm::distance(samples[i - 1], samples[i]), c.gap, 1e-5f) << "gap " << i;
        }
        EXPECT_THAT(path.Tangents(), SizeIs(c.count));
        EXPECT_THAT(path.Tangents(), Each(VecNear(glm::normalize(c.to - c.from), 1e-6f)));
        EXPECT_THAT(path.Normals(), SizeIs(c.count));
        EXPECT_THAT(path.Normals(), Each(VecNear(kUp, 1e-6f)));
    }
}

// A segment of length zero has no direction, and normalising it would divide by zero. The expected
// result is the single start point with a zero tangent and plain up as its normal.
TEST(LinearPathTest, CoincidentPointsGiveOnePointWithAZeroTangent) {
    LinearPath path;
    path.Create({{2, 0, 3}, {2, 0, 3}}, 0.5f, 10.0f);

    EXPECT_THAT(path.EvenlyPoints(), ::testing::ElementsAre(vec3(2, 0, 3)));
    EXPECT_THAT(path.Tangents(), ::testing::ElementsAre(vec3(0.0f)));
    EXPECT_THAT(path.Normals(), ::testing::ElementsAre(kUp));
}

TEST(LinearPathTest, SideVectorIsUpWithItsPartAlongTheSegmentRemoved) {
    // Slope 3 up over 4 forward: D = (0, 0.6, 0.8), so the side vector is (0, 0.8, -0.6).
    LinearPath sloped;
    sloped.Create({{0, 0, 0}, {0, 3, 4}}, 1.0f, 10.0f);
    ASSERT_THAT(sloped.Normals(), SizeIs(6));
    // The start keeps plain up whatever the slope. From the second point on, up · D = 0.6 is taken
    // out: (0, 1, 0) − 0.6 · (0, 0.6, 0.8) = (0, 0.64, −0.48), which has length 0.8 and normalises
    // to (0, 0.8, −0.6).
    EXPECT_EQ(sloped.Normals()[0], kUp);
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_THAT(sloped.Normals()[i], VecNear(vec3(0, 0.8f, -0.6f), 1e-6f)) << i;
    }

    // Straight up there is no side: the vector is zero.
    LinearPath vertical;
    vertical.Create({{0, 0, 0}, {0, 1, 0}}, 0.5f, 10.0f);
    ASSERT_THAT(vertical.Normals(), SizeIs(3));
    // Removing the part along D from up leaves nothing here. Exact equality also rules out the NaN
    // that normalising a zero vector would give.
    EXPECT_EQ(vertical.Normals()[1], vec3(0.0f));
    EXPECT_EQ(vertical.Normals()[2], vec3(0.0f));
}

// For a length of 2 the quotient length / spacing is infinite, −4, NaN or 0, none of which is a
// usable step count. The start point is still expected, with the true direction of the segment as
// its tangent.
TEST(LinearPathTest, SpacingThatCannotCutTheSegmentLeavesOnlyTheStart) {
    const float spacings[] = {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()};
    for (const float spacing : spacings) {
        SCOPED_TRACE(spacing);
        LinearPath path;
        path.Create({{0, 0, 0}, {0, 0, 2}}, spacing, 10.0f);
        EXPECT_THAT(path.EvenlyPoints(), ::testing::ElementsAre(vec3(0.0f)));
        EXPECT_THAT(path.Tangents(), ::testing::ElementsAre(vec3(0, 0, 1)));
    }
}

// The point is from + t · (to − from) for any t: at t = −0.5 that is (1, 0, 2) − 0.5 · (2, 4, 4) =
// (0, −2, 0), which lies before the start.
TEST(LinearPathTest, PointAtTimeExtrapolatesWithoutClamping) {
    LinearPath path;
    path.Create({{1, 0, 2}, {3, 4, 6}}, 0.5f, 10.0f);
    const struct {
        float t;
        vec3 expected;
    } cases[] = {{0.0f, {1, 0, 2}},
                 {0.5f, {2, 2, 4}},
                 {1.0f, {3, 4, 6}},
                 {-0.5f, {0, -2, 0}},
                 {2.0f, {5, 8, 10}}};
    for (const auto& c : cases) {
        EXPECT_THAT(path.GetPointAtTime(c.t), VecNear(c.expected, 1e-6f)) << "t " << c.t;
    }
}

TEST(LinearPathTest, WithoutTwoControlPointsNothingIsBuilt) {
    LinearPath path;
    path.Create({{1, 2, 3}}, 0.5f, 10.0f);
    EXPECT_THAT(path.EvenlyPoints(), IsEmpty());
    EXPECT_THAT(path.Tangents(), IsEmpty());
    // The result is the zero vector, not the lone control point (1, 2, 3).
    EXPECT_EQ(path.GetPointAtTime(0.5f), vec3(0.0f));

    // A built path keeps its lists.
    LinearPath built;
    built.Create({{0, 0, 0}, {0, 0, 1}}, 0.5f, 10.0f);
    built.Create({}, 0.5f, 10.0f);
    EXPECT_THAT(built.EvenlyPoints(), SizeIs(3));
    EXPECT_THAT(built.Tangents(), SizeIs(3));
}

// --- CurvePath ---

// A quarter bend: B(t) = (2t², 0, 4t − 2t²), about 3.2465 long.
const std::vector<vec3> kBend{{0, 0, 0}, {0, 0, 2}, {2, 0, 2}};

// Works in double and rounds to float only at the end, which keeps closely spaced values of t
// distinct in the dense table below. Bend(0.5) is (0.5, 0, 1.5).
vec3 Bend(double t) {
    return vec3(static_cast<float>(2 * t * t), 0.0f, static_cast<float>(4 * t - 2 * t * t));
}

TEST(CurvePathTest, PointAtTimeIsTheBezierPointUnclamped) {
    CurvePath path;
    path.Create(kBend, 0.5f, 10.0f);
    const float times[] = {0.0f, 0.5f, 1.0f, -1.0f, 2.0f};
    for (const float t : times) {
        EXPECT_THAT(path.GetPointAtTime(t), VecNear(Bend(t), 1e-5f)) << "t " << t;
        EXPECT_EQ(path.GetPointAtTime(t), path.GetPointOnCurve(t));
    }
    EXPECT_THAT(path.GetPointAtTime(0.5f), VecNear(vec3(0.5f, 0, 1.5f), 1e-6f));
}

TEST(CurvePathTest, WithoutThreeControlPointsNothingIsBuilt) {
    CurvePath fresh;
    EXPECT_EQ(fresh.GetPointAtTime(0.5f), vec3(0.0f));  // two default points, no curve
    fresh.Create({{0, 0, 0}, {0, 0, 2}}, 0.5f, 10.0f);
    EXPECT_THAT(fresh.EvenlyPoints(), IsEmpty());
    EXPECT_THAT(fresh.Tangents(), IsEmpty());
    EXPECT_THAT(fresh.Normals(), IsEmpty());

    CurvePath built;
    built.Create(kBend, 0.5f, 10.0f);
    // Copies rather than references, since a reference could end up comparing the rebuilt list
    // with itself.
    const std::vector<vec3> samples = built.EvenlyPoints();
    const std::vector<vec3> tangents = built.Tangents();
    built.Create({{9, 9, 9}}, 0.1f, 10.0f);
    EXPECT_EQ(built.EvenlyPoints(), samples);
    EXPECT_EQ(built.Tangents(), tangents);
    EXPECT_THAT(built.Normals(), SizeIs(samples.size()));
}

TEST(CurvePathTest, PlacesEachPointOneSpacingFurtherAlongTheWalk) {
    CurvePath path;
    path.Create(kBend, 0.5f, 10.0f);
    const std::vector<vec3>& samples = path.EvenlyPoints();

    // Walked length of the curve up to the point nearest each sample, from a dense table.
    constexpr int kSteps = 200000;
    std::vector<double> walked(kSteps + 1, 0.0);
    for (int i = 1; i <= kSteps; ++i) {
        walked[static_cast<std::size_t>(i)] =
            walked[static_cast<std::size_t>(i - 1)] +
            glm::distance(Bend((i - 1) / double{kSteps}), Bend(i / double{kSteps}));
    }
    const double total = walked.back();

    // Six full spacings fit; the leftover 0.2465 is dropped, so P2 is not reached.
    ASSERT_THAT(samples, SizeIs(7));
    EXPECT_EQ(samples.front(), kBend[0]);
    // The leftover is a length along the curve, but over so short a piece near P2 the bend is
    // almost straight, so the direct distance agrees within the tolerance.
    EXPECT_NEAR(glm::distance(samples.back(), kBend[2]), total - 3.0, 1e-3);
    // Spacing is measured along the curve, so the straight gap between two samples comes out below
    // 0.5 where the path bends. At least one gap must be clearly shorter, which tells this apart
    // from placing points at equal straight distances.
    bool shorterOnTheBend = false;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        std::size_t nearest = 0;
        float nearestDistance = std::numeric_limits<float>::max();
        // Every tenth entry is enough: the curve's speed is at most 4, so the entries looked at
        // are no more than 4 / 20000 = 0.0002 apart, well inside the 0.001 tolerance.
        for (std::size_t i = 0; i < walked.size(); i += 10) {
            const float d = glm::distance(samples[k], Bend(static_cast<double>(i) / kSteps));
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = i;
            }
        }
        EXPECT_LT(nearestDistance, 1e-3f) << "sample " << k << " lies on the curve";
        // Checks against the total from the start, so small errors cannot add up unnoticed from
        // gap to gap: sample 3 has to sit at 1.5.
        EXPECT_NEAR(walked[nearest], 0.5 * static_cast<double>(k), 1e-3) << "sample " << k;
        if (k > 0) {
            const float gap = glm::distance(samples[k - 1], samples[k]);
            EXPECT_LE(gap, 0.5f + 1e-5f) << k;
            shorterOnTheBend = shorterOnTheBend || gap < 0.5f - 1e-3f;
        }
    }
    EXPECT_TRUE(shorterOnTheBend);

    // B′(0) = 2·(P1 − P0) as it is; every later tangent has unit length.
    ASSERT_THAT(path.Tangents(), SizeIs(samples.size()));
    EXPECT_EQ(path.Tangents()[0], vec3(0, 0, 4));
    for (std::size_t k = 1; k < samples.size(); ++k) {
        EXPECT_NEAR(glm::length(path.Tangents()[k]), 1.0f, 1e-5f) << k;
    }
    EXPECT_THAT(path.Normals(), SizeIs(samples.size()));
    EXPECT_THAT(path.Normals(), Each(VecNear(kUp, 1e-5f)));  // a level bend keeps up
}

TEST(CurvePathTest, StraightCurveDropsTheLeftoverShortOfTheEnd) {
    // B(t) = (0, 0, 2t): 2 units long, cut every 0.3 up to 1.8.
    CurvePath path;
    path.Create({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 0.3f, 10.0f);
    // 2 / 0.3 = 6.67, so six full spacings fit and 0.2 is dropped. Rounding up, as the straight
    // path does, would give 8 points instead.
    ASSERT_THAT(path.EvenlyPoints(), SizeIs(7));
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_THAT(path.EvenlyPoints()[k],
                    VecNear(vec3(0, 0, 0.3f * static_cast<float>(k)), 1e-5f))
            << k;
    }
    EXPECT_EQ(path.Tangents()[0], vec3(0, 0, 2));
    for (std::size_t k = 1; k < 7; ++k) {
        EXPECT_THAT(path.Tangents()[k], VecNear(vec3(0, 0, 1), 1e-6f)) << k;
    }
}

TEST(CurvePathTest, CoarseWalkCutsAlongItsStepsAndTakesTangentsAheadByTheOvershoot) {
    // Control points (0,0,0), (0,0,1), (1,0,1): the step count is
    // ceil((|P1 + P2| + |P0 + P1|) · 0.01 · 10) = ceil(0.3236) = 1, so the walk is one straight
    // step from P0 to P2, √2 long. B′(t) = (2t, 0, 2 − 2t).
    CurvePath path;
    path.Create({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 0.5f, 0.01f);

    const float step = std::sqrt(2.0f);
    const float along = 1.0f / step;
    ASSERT_THAT(path.EvenlyPoints(), SizeIs(3));
    EXPECT_EQ(path.EvenlyPoints()[0], vec3(0.0f));
    // One walk step longer than the spacing yields several points, each 0.5 further along the same
    // chord: 0.5 / √2 = 0.354 and 1 / √2 = 0.707 on both axes. They lie on the chord, not on the
    // curve.
    EXPECT_THAT(path.EvenlyPoints()[1], VecNear(vec3(0.5f * along, 0, 0.5f * along), 1e-5f));
    EXPECT_THAT(path.EvenlyPoints()[2], VecNear(vec3(along, 0, along), 1e-5f));

    // The derivative is taken at t + overshoot / spacing: 1 + 2·(√2 − 0.5), then 1 + 2·(√2 − 1).
    const auto tangentAt = [](float t) { return glm::normalize(vec3(2 * t, 0, 2 - 2 * t)); };
    ASSERT_THAT(path.Tangents(), SizeIs(3));
    EXPECT_EQ(path.Tangents()[0], vec3(0, 0, 2));
    // The overshoots are 0.914 and 0.414, so t is about 2.83 and then 1.83. Both are past the end
    // of the curve, and the derivative is used there without clamping.
    EXPECT_THAT(path.Tangents()[1], VecNear(tangentAt(1 + 2 * (step - 0.5f)), 1e-5f));
    EXPECT_THAT(path.Tangents()[2], VecNear(tangentAt(1 + 2 * (step - 1.0f)), 1e-5f));
}

// The start point, its raw derivative 2 · (P1 − P0) and its up normal do not depend on the walk,
// so they remain when no step is taken or the spacing cannot cut one. For the first row that
// derivative is 2 · (−2, 0, 0) = (−4, 0, 0).
TEST(CurvePathTest, NoStepsOrNoUsableSpacingLeaveOnlyTheStart) {
    const struct {
        const char* name;
        std::vector<vec3> points;
        float spacing;
        float resolution;
        vec3 firstTangent;
    } cases[] = {
        // P0 = P2 = −P1: the step count's measure is 0 although the curve is 2 long.
        {"zero measure", {{1, 0, 0}, {-1, 0, 0}, {1, 0, 0}}, 0.5f, 10.0f, {-4, 0, 0}},
        {"zero resolution", kBend, 0.5f, 0.0f, {0, 0, 4}},
        {"negative resolution", kBend, 0.5f, -1.0f, {0, 0, 4}},
        {"zero spacing", kBend, 0.0f, 10.0f, {0, 0, 4}},
        {"negative spacing", kBend, -0.5f, 10.0f, {0, 0, 4}},
        {"NaN spacing", kBend, std::numeric_limits<float>::quiet_NaN(), 10.0f, {0, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurvePath path;
        path.Create(c.points, c.spacing, c.resolution);
        EXPECT_THAT(path.EvenlyPoints(), ::testing::ElementsAre(c.points[0]));
        EXPECT_THAT(path.Tangents(), ::testing::ElementsAre(c.firstTangent));
        EXPECT_THAT(path.Normals(), ::testing::ElementsAre(kUp));
    }
}

// --- Both ---

TEST(PathRebuildTest, CreatingAgainKeepsOneTangentAndNormalPerPoint) {
    // The first build gives 5 points and the second 3, so lists that were appended to instead of
    // replaced would show 8. For the curves below, 7 would become 14.
    LinearPath linear;
    linear.Create({{0, 0, 0}, {0, 0, 2}}, 0.5f, 10.0f);
    linear.Create({{0, 0, 0}, {1, 0, 0}}, 0.5f, 10.0f);
    EXPECT_THAT(linear.EvenlyPoints(), SizeIs(3));
    EXPECT_THAT(linear.Tangents(), SizeIs(3));
    EXPECT_THAT(linear.Tangents(), Each(vec3(1, 0, 0)));
    EXPECT_THAT(linear.Normals(), SizeIs(3));

    CurvePath curve;
    curve.Create(kBend, 0.5f, 10.0f);
    curve.Create({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 0.3f, 10.0f);
    EXPECT_THAT(curve.EvenlyPoints(), SizeIs(7));
    EXPECT_THAT(curve.Tangents(), SizeIs(7));
    EXPECT_THAT(curve.Normals(), SizeIs(7));
}

}  // namespace path_test
