/*
 * Pins down the numeric conventions of the scalar, vector and rotation helpers: how they round,
 * clamp and wrap, which way and in which order angles turn, and what they return for zero, huge,
 * tiny or NaN input. Many tests walk a table of inputs and expected results. Rotations are
 * compared by the size of their dot product and angles by their wrapped difference, because one
 * rotation has several spellings.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"

namespace engine::math_test {
namespace {

constexpr float kTolerance = 1e-5f;
// Fed in as an input to show that the helpers answer with a defined value; it could not serve as
// an expected one, since NaN equals nothing, itself included.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions this is the cosine of half the angle between the two rotations; the
    // absolute value makes q and -q agree.
    const float dot = std::abs(glm::dot(a, b));
    // The dot limit lets rotations differ by about 0.16 degrees: the cosine of half that angle is
    // 1 - 1e-6. The length check keeps a badly scaled a from passing on a large dot, and a NaN
    // fails both comparisons.
    if (std::abs(glm::length(a) - 1.0f) < 1e-5f && dot > 1.0f - 1e-6f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.w << ", "
           << b.x << ", " << b.y << ", " << b.z << "), |dot| = " << dot;
}

// Angles compared around the circle, so 359.99999 matches 0.
void ExpectSameAngles(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    // Each axis is compared on its own, so two triples that name one rotation by different angles,
    // such as (100, 0, 0) and (80, 180, 180), do not match.
    EXPECT_NEAR(Scalar::DeltaAngle(actual.x, expected.x), 0.0f, tolerance) << actual.x;
    EXPECT_NEAR(Scalar::DeltaAngle(actual.y, expected.y), 0.0f, tolerance) << actual.y;
    EXPECT_NEAR(Scalar::DeltaAngle(actual.z, expected.z), 0.0f, tolerance) << actual.z;
}

// --- Scalars ------------------------------------------------------------------------------

TEST(ScalarTest, RoundToIntSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    // Ties go to the even side, so 1.5 and 2.5 both give 2. Values beyond the range of int stop at
    // its ends and NaN gives 0; a plain cast of such a float would be undefined.
    const std::vector<Case> cases = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {3.7f, 4},
        {-3.7f, -4},
        {0.0f, 0},
        // The largest float below a half: adding 0.5 in float would round up to 1.
        {0.49999997f, 0},
        {-0.49999997f, 0},
        // 2^23 + 1 is odd and exact; beyond 2^23 every float is an integer.
        {8388609.0f, 8388609},
        {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::lowest()},
        {kNaN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scalar::RoundToInt(c.value), c.expected) << c.value;
    }
}

TEST(ScalarTest, InterpolationAndClampingKeepToTheirRanges) {
    EXPECT_EQ(Scalar::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_EQ(Scalar::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Scalar::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Scalar::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(Scalar::LerpUnclamped(0.0f, 10.0f, -1.0f), -10.0f);
    EXPECT_EQ(Scalar::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // (30 - 10) / (20 - 10) is 2, held to 1.
    EXPECT_EQ(Scalar::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // An empty range would divide 0 by 0; the answer is 0 instead.
    EXPECT_EQ(Scalar::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(Scalar::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Scalar::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Scalar::Clamp01(1.2f), 1.0f);
    EXPECT_EQ(Scalar::Clamp01(-0.2f), 0.0f);
}

TEST(ScalarTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Scalar::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Scalar::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // A full step would reach 12. The target itself comes back, so the comparison can be exact.
    EXPECT_EQ(Scalar::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Scalar::MoveTowards(10.0f, 10.0f, 3.0f), 10.0f);
}

TEST(ScalarTest, ApproximatelyUsesARelativeTolerance) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The tolerance grows with the values: 0.5 on 1e6 is a relative 5e-7 and passes, 2 on 1e6 is
    // 2e-6 and does not. Near zero it shrinks to almost nothing, so 0 and 1e-10 differ, but the
    // smallest denormal still counts as equal to 0.
    const std::vector<Case> cases = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false},
        {0.0f, 1e-10f, false},      {0.0f, std::numeric_limits<float>::denorm_min(), true},
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scalar::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(ScalarTest, RepeatAndDeltaAngleWrapAroundTheCircle) {
    EXPECT_FLOAT_EQ(Scalar::Repeat(370.0f, 360.0f), 10.0f);
    // The result lies in [0, length) for negative input too, where a plain fmod would keep -10.
    EXPECT_FLOAT_EQ(Scalar::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(Scalar::Repeat(2.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(350.0f, 10.0f), 20.0f);
    // The signed shorter turn from the first angle to the second: 350 - 10 is 340, and 340 - 360
    // is -20. A half turn comes out as +180 from either side, so -180 is not returned for it.
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(0.0f, -180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(1080.0f, 90.0f), 90.0f);
}

// --- Vectors ------------------------------------------------------------------------------

TEST(MathVectorTest, NormalizedNeverGivesNaN) {
    struct Case {
        glm::vec3 v;
        glm::vec3 expected;
    };
    const float half = std::sqrt(0.5f);
    // Vectors too short to have a reliable direction become zero: 1e-6 falls below the cut-off and
    // 2e-5 lies above it. A long vector must still come out as a unit one, even at 1e30, whose
    // square of 1e60 does not fit in a float.
    const std::vector<Case> cases = {
        {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
        {{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{1e-6f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        // Squares of these underflow or overflow in float.
        {{1e-20f, 1e-20f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{1e30f, 1e30f, 0.0f}, {half, half, 0.0f}},
        {{kNaN, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v.x << ", " << c.v.y << ", " << c.v.z);
        ExpectNear(Normalized(c.v), c.expected);
    }
    EXPECT_EQ(Normalized(glm::vec2(0.0f, 5e-6f)), glm::vec2(0.0f));
    EXPECT_EQ(Normalized(glm::vec2(0.0f, -5.0f)), glm::vec2(0.0f, -1.0f));
}

TEST(MathVectorTest, AngleIsInDegreesAndAccurateForSmallAngles) {
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
        float expected;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 1, 0}, 90.0f},
        {{2, 0, 0}, {0, 0, 5}, 90.0f},
        {{1, 0, 0}, {-1, 0, 0}, 180.0f},
        {{1, 0, 0}, {3, 0, 0}, 0.0f},
        {{1, 0, 0}, {1, 1, 0}, 45.0f},
        // 1e-4 rad: acos of a float dot product would give 0 here.
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057295780f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        // The allowance has a relative and an absolute part. At 90 degrees it is about 0.009; at
        // 0.00573 it is about 0.00001, tight enough that an answer of 0 would fail.
        EXPECT_NEAR(Angle(c.from, c.to), c.expected, c.expected * 1e-4f + 1e-5f)
            << c.to.x << ", " << c.to.y << ", " << c.to.z;
    }
}

TEST(MathVectorTest, InterpolationAndStepping) {
    EXPECT_FLOAT_EQ(Distance(glm::vec3(1, 2, 3), glm::vec3(4, 6, 3)), 5.0f);
    EXPECT_FLOAT_EQ(Distance(glm::vec2(1, 2), glm::vec2(4, 6)), 5.0f);
    ExpectNear(Lerp(glm::vec3(0), glm::vec3(10, 0, -10), 0.5f), {5, 0, -5});
    ExpectNear(Lerp(glm::vec3(0), glm::vec3(10, 0, -10), 2.0f), {10, 0, -10});
    ExpectNear(LerpUnclamped(glm::vec3(0), glm::vec3(10, 0, -10), 2.0f), {20, 0, -20});
    EXPECT_EQ(Lerp(glm::vec2(0), glm::vec2(4, 8), -1.0f), glm::vec2(0));

    ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 3.0f), {0, 0, 3});
    EXPECT_EQ(MoveTowards(glm::vec3(1, 2, 3), glm::vec3(1, 2, 4), 3.0f), glm::vec3(1, 2, 4));
    // Already there: the distance is 0, so there is no direction to divide out and the point must
    // stay as it is.
    EXPECT_EQ(MoveTowards(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3), 3.0f), glm::vec3(1, 2, 3));
    // The way is 10 long, so a step of 5 covers half of it.
    EXPECT_EQ(MoveTowards(glm::vec2(0), glm::vec2(6, 8), 5.0f), glm::vec2(3, 4));
}

// --- Rotations ----------------------------------------------------------------------------

TEST(EulerTest, AxesTurnTheLeftHandedWay) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    // The mixed cases tell the orders apart. For {90, 90, 0}, pitch sends forward to (0, -1, 0)
    // and yaw leaves that alone; yaw first would give (1, 0, 0), which pitch leaves alone.
    const std::vector<Case> cases = {
        // Yaw right: forward turns to the right (clockwise seen from above).
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        // Pitch: positive looks down.
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // Roll: right turns up.
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // Unwrapped angles, as tweens that spin more than a turn produce.
        {{0, 720, 0}, {0, 0, 1}, {0, 0, 1}},
        {{0, 450, 0}, {0, 0, 1}, {1, 0, 0}},
        // Order: z first, then x, then y. Pitch then yaw keeps the nose down...
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        // ...and roll then pitch takes right to up, then up to forward.
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        ExpectNear(Euler(c.euler) * c.input, c.expected);
    }
    EXPECT_TRUE(SameRotation(Euler(0, 720, 0), kIdentityRotation));
    // Each angle is one whole turn off. A whole turn negates the quaternion, and three of them
    // leave it negated, which is why the sign must not count here.
    EXPECT_TRUE(SameRotation(Euler(10, 20, 30), Euler(glm::vec3(370, -340, 390))));
}

TEST(EulerTest, AnglesRoundTripAwayFromGimbalLock) {
    // Every combination on a grid that keeps the pitch inside (-90, 90).
    for (float x = -85.0f; x <= 85.0f; x += 17.0f) {
        // Whole-number steps are exact in float, so the loops end where expected: y takes 11
        // values from -175 to 175. With 11 each for x and z that makes 1331 rotations.
        for (float y = -175.0f; y <= 180.0f; y += 35.0f) {
            for (float z = -170.0f; z <= 180.0f; z += 34.0f) {
                SCOPED_TRACE(::testing::Message() << x << ", " << y << ", " << z);
                const glm::quat q = Euler(x, y, z);
                const glm::vec3 angles = EulerAngles(q);
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_GE(angles[axis], 0.0f);
                    EXPECT_LT(angles[axis], 360.0f);
                }
                ExpectSameAngles(angles, {x, y, z}, 1e-3f);
                EXPECT_TRUE(SameRotation(Euler(angles), q));
            }
        }
    }
}

TEST(EulerTest, AnglesComeBackWrappedIntoOneTurn) {
    // Negative angles come back raised by 360: -45 as 315 and -120 as 240.
    ExpectSameAngles(EulerAngles(Euler(-45, 170, -120)), {315, 170, 240}, 1e-3f);
    ExpectSameAngles(EulerAngles(Euler(0, 450, 0)), {0, 90, 0}, 1e-3f);
    ExpectSameAngles(EulerAngles(kIdentityRotation), {0, 0, 0}, 1e-6f);
    // A quaternion of any length stands for its direction.
    const glm::quat q = Euler(10, 20, 30);
    ExpectSameAngles(EulerAngles(q * 3.0f), {10, 20, 30}, 1e-3f);
    // A pitch beyond 90 comes back as the equivalent one below it.
    const glm::vec3 over = EulerAngles(Euler(100, 0, 0));
    // 180 - 100 is 80, with yaw and roll each turned by 180 to make up for it.
    ExpectSameAngles(over, {80, 180, 180}, 1e-3f);
}

TEST(EulerTest, GimbalLockPutsTheWholeTurnIntoYaw) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 expected;
    };
    // Looking straight down, roll and yaw turn about the same axis: y - z remains. Looking
    // straight up, y + z does.
    const std::vector<Case> cases = {
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{90.0001f, 0, 0}, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        const glm::vec3 angles = EulerAngles(Euler(c.euler));
        // Pitch is poorly determined near the lock, hence the wide tolerance: a sine that is off
        // by 6e-8 just below 1 already moves the angle by about 0.02 degrees.
        ExpectSameAngles(angles, c.expected, 0.05f);
        EXPECT_EQ(angles.z, 0.0f);
        // The angles describe the same rotation, up to the precision left at the lock.
        ExpectNear(Euler(angles) * glm::vec3(1, 0, 0), Euler(c.euler) * glm::vec3(1, 0, 0), 1e-3f);
        // Where two perpendicular axes end up fixes the whole rotation, so the third needs no
        // check.
        ExpectNear(Euler(angles) * glm::vec3(0, 1, 0), Euler(c.euler) * glm::vec3(0, 1, 0), 1e-3f);
    }
}

TEST(QuaternionTest, LookRotationPointsForwardWithUpAsCloseAsItCan) {
    struct Case {
        glm::vec3 forward;
        glm::vec3 up;
        glm::quat expected;
    };
    const glm::vec3 y(0, 1, 0);
    // Directions need not have unit length, as {2, 0, 2} shows. The half turns matter because
    // their w is 0, so a conversion that divides by w would break down on them.
    const std::vector<Case> cases = {
        {{0, 0, 1}, y, kIdentityRotation},
        {{1, 0, 0}, y, Euler(0, 90, 0)},
        {{0, 0, -1}, y, Euler(0, 180, 0)},
        {{2, 0, 2}, y, Euler(0, 45, 0)},
        {{0, -1, 1}, y, Euler(45, 0, 0)},
        // An up that is not perpendicular only decides the roll.
        {{0, 0, 5}, {1, 1, 0}, Euler(0, 0, -45)},
        {{0, 0, 1}, {1, 0, 0}, Euler(0, 0, -90)},
        // Half turns about x and z, and one that leaves no axis in place.
        {{0, 0, -1}, {0, -1, 0}, Euler(180, 0, 0)},
        {{0, 0, 1}, {0, -1, 0}, Euler(0, 0, 180)},
        {{0, 1, 0}, {-1, 0, 0}, Euler(-90, 0, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        EXPECT_TRUE(SameRotation(LookRotation(c.forward, c.up), c.expected));
    }

    const glm::vec3 forward(3, 2, -1);
    const glm::quat q = LookRotation(forward);
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(forward));
    // A level right vector means no roll; the check after it rules out the upside-down answer,
    // which is level too.
    EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, kTolerance);
    EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
}

TEST(QuaternionTest, LookRotationStaysValidForDegenerateDirections) {
    EXPECT_TRUE(SameRotation(LookRotation(glm::vec3(0)), kIdentityRotation));
    EXPECT_TRUE(SameRotation(LookRotation(glm::vec3(1e-7f, 0, 0)), kIdentityRotation));
    // Straight up and straight down are parallel to the default up, which then cannot decide the
    // roll. The test leaves the roll open and asks for a unit quaternion that points the right
    // way.
    for (const glm::vec3 forward : {glm::vec3(0, 1, 0), glm::vec3(0, -5, 0)}) {
        const glm::quat q = LookRotation(forward);
        EXPECT_NEAR(glm::length(q), 1.0f, kTolerance);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(forward));
    }
    const glm::quat custom = LookRotation({1, 0, 0}, {2, 0, 0});
    ExpectNear(custom * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(QuaternionTest, UprightLookRotationIsTheGeneralOneWithWorldUp) {
    const std::vector<glm::vec3> directions = {
        // Within half a turn of +z, where the short form answers: level, rising, falling,
        // short and long.
        {0, 0, 1},
        {1, 0, 0},
        {-3, 0, 2},
        {0.3f, 0.8f, 0.5f},
        {-2, -1, 0.1f},
        {0, 0.9f, 0.1f},
        {1e-4f, 0, 2e-4f},
        {5e14f, -1e14f, 3e14f},
        // Behind, straight back, nearly and exactly straight up or down, no direction (a
        // part that is not a number counts as none).
        {0.2f, 0.1f, -1},
        {0, 0, -4},
        {1, -0.5f, -0.001f},
        {1e-5f, 1, 0},
        {0, -5, 0},
        {0, 0, 0},
        {1e-7f, 0, 0},
        {kNaN, 0, 1}};
    for (const glm::vec3& direction : directions) {
        SCOPED_TRACE(::testing::Message()
                     << direction.x << ", " << direction.y << ", " << direction.z);
        // Normalized turns the NaN and the near-zero entries into a zero vector, for which
        // LookRotation gives the identity, so the upright form must give the identity there as
        // well.
        const glm::quat expected = LookRotation(Normalized(direction), {0, 1, 0});
        const glm::quat upright = LookRotationUpright(direction);
        EXPECT_TRUE(SameRotation(upright, expected));
        // The same quaternion, not only the same rotation: callers may compare components.
        EXPECT_NEAR(glm::dot(upright, expected), 1.0f, 1e-6f);
    }
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
    ExpectNear(FromToRotation({1, 0, 0}, {0, 3, 0}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // Other rotations also take x to y, with an added twist about y, but they turn further than 90
    // degrees.
    EXPECT_NEAR(Angle(kIdentityRotation, FromToRotation({1, 0, 0}, {0, 3, 0})), 90.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(FromToRotation({0, 0, 2}, {1, 0, 0}), Euler(0, 90, 0)));
    for (const glm::vec3 from : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 2, 0)}) {
        // Opposite directions have a zero cross product, so the axis must be picked some other
        // way. Trying z, x and y means a single fixed axis would be parallel to one of them and
        // fail.
        const glm::quat half = FromToRotation(from, -from);
        ExpectNear(half * glm::normalize(from), -glm::normalize(from));
    }
    EXPECT_TRUE(SameRotation(FromToRotation({0, 0, 0}, {1, 0, 0}), kIdentityRotation));
    EXPECT_TRUE(SameRotation(FromToRotation({0, 1, 0}, {0, 4, 0}), kIdentityRotation));
}

TEST(QuaternionTest, SlerpTurnsAtConstantSpeedAlongTheShorterArc) {
    const glm::quat quarter = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, quarter, 0.5f), Euler(0, 45, 0)));
    // A normalised linear blend would give about 18.4 degrees here.
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, quarter, 0.25f), Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, quarter, 2.0f), quarter));
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, quarter, -1.0f), kIdentityRotation));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(kIdentityRotation, quarter, 2.0f), Euler(0, 180, 0)));
    // The negated quaternion is the same rotation and must not send it the long way round.
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, -quarter, 0.5f), Euler(0, 45, 0)));
    // The two are 20 degrees apart through 0, so halfway is 0 and not 180.
    EXPECT_TRUE(SameRotation(Slerp(Euler(0, 10, 0), Euler(0, 350, 0), 0.5f), kIdentityRotation));
    // Equal and nearly equal ends.
    const glm::quat q = Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(Slerp(q, q, 0.3f), q));
    // With ends this close the sine that slerp divides by is almost 0; the result must still be a
    // unit quaternion.
    EXPECT_TRUE(SameRotation(Slerp(q, q * Euler(0, 0.01f, 0), 0.5f), q * Euler(0, 0.005f, 0)));
}

TEST(QuaternionTest, AngleAxisAngleAndRotateTowards) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 2, 0}), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(AngleAxis(-30, {1, 0, 0}), Euler(-30, 0, 0)));
    EXPECT_TRUE(SameRotation(AngleAxis(45, {0, 0, 0}), kIdentityRotation));

    EXPECT_NEAR(Angle(kIdentityRotation, Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(kIdentityRotation, -Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 350, 0)), 20.0f, 1e-3f);
    // Has to be exactly 0. The dot product of equal quaternions can round to just above or below
    // 1, and a bare acos would then give NaN or a small angle.
    EXPECT_EQ(Angle(Euler(10, 20, 30), Euler(10, 20, 30)), 0.0f);

    EXPECT_TRUE(
        SameRotation(RotateTowards(kIdentityRotation, Euler(0, 90, 0), 30.0f), Euler(0, 30, 0)));
    const glm::quat target = Euler(0, 90, 0);
    // The step exceeds the 90 degrees left, so the target itself is returned, component for
    // component, without overshooting.
    EXPECT_EQ(RotateTowards(kIdentityRotation, target, 100.0f), target);
}

}  // namespace
}  // namespace engine::math_test
