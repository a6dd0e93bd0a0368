/*
 * Checks the ranges, repeatability and evenness of the random draws. The functions are static and
 * share one generator, so each test seeds it first; the statistical checks therefore see the same
 * draws on every run and do not fail now and then by chance. Range tests look at single draws,
 * while the evenness tests count how many of many draws fall in a region whose exact share is
 * known.
 */
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/random/Random.h"

namespace engine::random_test {
namespace {

constexpr int kDraws = 100000;

TEST(RandomTest, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int min;
        int max;
    };
    constexpr int kLowest = std::numeric_limits<int>::lowest();
    constexpr int kMax = std::numeric_limits<int>::max();
    // The range from kLowest to kMax holds 2^32 - 1 values, more than an int can count, so a width
    // computed as max - min in int would overflow. The ranges next to either limit catch an offset
    // that wraps around.
    const std::vector<Case> cases = {
        {0, 10},
        {-5, 5},
        {-10, -7},
        {7, 8},
        {kLowest, kMax},
        {kMax - 2, kMax},
        {kLowest, kLowest + 2},
    };
    Random::Seed(1);
    for (const Case& c : cases) {
        bool sawMin = false;
        for (int i = 0; i < 2000; ++i) {
            const int drawn = Random::Range(c.min, c.max);
            ASSERT_GE(drawn, c.min) << c.min << ".." << c.max;
            ASSERT_LT(drawn, c.max) << c.min << ".." << c.max;
            sawMin = sawMin || drawn == c.min;
        }
        // The minimum must turn up only in narrow ranges: with 10 values, missing it in 2000 draws
        // has a chance of 0.9^2000, practically zero, while in the full range it would hardly ever
        // be hit. The cast keeps this subtraction from overflowing.
        if (static_cast<long long>(c.max) - c.min <= 10) {
            EXPECT_TRUE(sawMin) << c.min << ".." << c.max;
        }
    }
}

TEST(RandomTest, EmptyIntegerRangeGivesItsMinimum) {
    Random::Seed(2);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range counts as empty and gives its first argument, 5, not the smaller 2. The
    // float version below differs: it accepts its bounds in either order.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -9), -3);
}

TEST(RandomTest, FloatRangeIncludesBothBoundsInEitherOrder) {
    struct Case {
        float min;
        float max;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f}, {-2.5f, 2.5f}, {0.1f, 0.3f}, {5.0f, 1.0f}, {3.0f, 3.0f}};
    Random::Seed(3);
    for (const Case& c : cases) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            const float drawn = Random::Range(c.min, c.max);
            ASSERT_GE(drawn, low) << c.min << ".." << c.max;
            ASSERT_LE(drawn, high) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float drawn = Random::value();
        ASSERT_GE(drawn, 0.0f);
        ASSERT_LE(drawn, 1.0f);
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    // Mixes every kind of draw in one sequence, 14 floats a round for 20 rounds, so a function
    // that kept state outside the seeded generator would break the replay. The comparison is
    // exact, with no tolerance.
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-1.0f, 1.0f));
            const glm::vec3 ball = Random::insideUnitSphere();
            const glm::vec3 sphere = Random::onUnitSphere();
            const glm::vec2 disc = Random::insideUnitCircle();
            const glm::quat turn = Random::rotation();
            values.insert(values.end(), {ball.x, ball.y, ball.z, sphere.x, sphere.y, sphere.z,
                                         disc.x, disc.y, turn.w, turn.x, turn.y, turn.z});
        }
        return values;
    };
    Random::Seed(42);
    const std::vector<float> first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeIsUniform) {
    // Chi-square with 9 degrees of freedom: 27.9 is the 0.1% tail; 40 leaves room to spare
    // while still catching a bucket that is off by a few percent.
    constexpr int kBuckets = 10;
    std::array<int, kBuckets> counts{};
    Random::Seed(12345);
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(Random::Range(0, kBuckets))];
    }
    // 100000 draws over 10 buckets give 10000 expected in each. A bucket holding 10700 adds 700 *
    // 700 / 10000 = 49 to the sum and fails the test by itself.
    const double expected = static_cast<double>(kDraws) / kBuckets;
    double chiSquare = 0.0;
    for (const int count : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 40.0);
}

TEST(RandomTest, PointsFillTheBallAndTheDiscEvenly) {
    Random::Seed(7);
    // Counting points within half the radius tells an even fill from a radius drawn evenly, which
    // would crowd the centre and put half of the points there instead of an eighth or a quarter.
    int ballInner = 0;
    int discInner = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = Random::insideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        ballInner += glm::length(p) <= 0.5f ? 1 : 0;
        sum += p;
        const glm::vec2 q = Random::insideUnitCircle();
        ASSERT_LE(glm::length(q), 1.0f + 1e-6f);
        discInner += glm::length(q) <= 0.5f ? 1 : 0;
    }
    // Volume within half the radius: 1/8 of the ball; area: 1/4 of the disc.
    EXPECT_NEAR(static_cast<double>(ballInner) / kDraws, 0.125, 0.005);
    EXPECT_NEAR(static_cast<double>(discInner) / kDraws, 0.25, 0.006);
    const glm::vec3 mean = sum / static_cast<float>(kDraws);
    // The counts above depend on distance alone, so a lopsided ball could pass them; a mean close
    // to the origin rules that out.
    EXPECT_LT(glm::length(mean), 0.01f);
}

TEST(RandomTest, DirectionsAndRotationsCoverTheSphereEvenly) {
    // Uniform on the sphere means each coordinate is uniform in [-1, 1] (Archimedes), so a
    // quarter of the points have z above one half; a uniform rotation carries a fixed
    // direction to a uniform point on the sphere.
    Random::Seed(9);
    int sphereCap = 0;
    int rotatedCap = 0;
    int rotatedRightCap = 0;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(p), 1.0f, 1e-5f);
        sphereCap += p.x > 0.5f ? 1 : 0;
        const glm::quat q = Random::rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        rotatedCap += (q * glm::vec3(0, 0, 1)).z > 0.5f ? 1 : 0;
        // Turning a second axis matters: a rotation that aims the forward axis evenly but leaves
        // out the spin around it would pass the check above and could still fail here.
        rotatedRightCap += (q * glm::vec3(1, 0, 0)).y > 0.5f ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(sphereCap) / kDraws, 0.25, 0.006);
    EXPECT_NEAR(static_cast<double>(rotatedCap) / kDraws, 0.25, 0.006);
    EXPECT_NEAR(static_cast<double>(rotatedRightCap) / kDraws, 0.25, 0.006);
}

}  // namespace
}  // namespace engine::random_test
