#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine::ease_test {
namespace {

struct Expected {
    Ease ease;
    float atHalf;
};

// Values at the middle, worked out from each curve's definition.
const std::vector<Expected> kAtHalf = {
    {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},  {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},  {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},  {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},   {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},   {Ease::InCirc, 0.1339746f},  {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},   {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},   {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMiddleValue) {
    ASSERT_EQ(kAtHalf.size(), static_cast<std::size_t>(kEaseCount));
    for (const Expected& expected : kAtHalf) {
        SCOPED_TRACE(std::string(EaseName(expected.ease)));
        // Exact ends: a finished tween must land on its end value.
        EXPECT_EQ(EaseValue(expected.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(expected.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(expected.ease, 0.5f), expected.atHalf, 1e-5f);
        // Outside 0..1 the fraction is clamped.
        EXPECT_EQ(EaseValue(expected.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(expected.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, OutCurvesMirrorInCurvesAndInOutCurvesAreSymmetric) {
    // Each family is (In, Out, InOut) in that order in the table.
    for (int in = static_cast<int>(Ease::InQuad); in < kEaseCount; in += 3) {
        const auto inCurve = static_cast<Ease>(in);
        const auto outCurve = static_cast<Ease>(in + 1);
        const auto inOutCurve = static_cast<Ease>(in + 2);
        SCOPED_TRACE(std::string(EaseName(inCurve)));
        for (const float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(EaseValue(outCurve, t), 1.0f - EaseValue(inCurve, 1.0f - t), 1e-5f) << t;
            EXPECT_NEAR(EaseValue(inOutCurve, t), 1.0f - EaseValue(inOutCurve, 1.0f - t), 1e-5f)
                << t;
        }
    }
}

TEST(EaseTest, BackCurvesOvershootByTheGivenAmount) {
    float highest = 0.0f;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, EaseValue(Ease::OutBack, static_cast<float>(i) / 100.0f));
    }
    // The default overshoot peaks about 10% past the end.
    EXPECT_GT(highest, 1.09f);
    EXPECT_LT(highest, 1.11f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);

    // No overshoot is a plain cubic; more overshoot goes further.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), EaseValue(Ease::OutCubic, 0.5f), 1e-6f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.5f, 3.0f), EaseValue(Ease::OutBack, 0.5f));
    EXPECT_EQ(EaseValue(Ease::OutBack, 1.0f, 3.0f), 1.0f);
}

}  // namespace
}  // namespace engine::ease_test
