#include <limits>

#include <gtest/gtest.h>

#include "engine/fields/JsonFields.h"
#include "engine/math/AnimationCurve.h"

namespace engine::animation_curve_test {
namespace {

TEST(AnimationCurveTest, NewCurveIsOneEverywhere) {
    const AnimationCurve curve;
    for (const float t : {-3.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.5f}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(t), 1.0f) << t;
    }
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndEndValuesOutside) {
    // A hump: 0 at both ends, 1 in the middle, leaving and arriving with slope 4 and -4.
    AnimationCurve curve;
    curve.keys = {{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}};
    const struct {
        float t;
        float expected;
    } cases[] = {
        {0.0f, 0.0f},
        // s = 0.5 on [0, 0.5]: h00·0 + h10·0.5·4 + h01·1 + h11·0.5·0 = 0.125·2 + 0.5.
        {0.25f, 0.75f},
        {0.5f, 1.0f},
        {0.75f, 0.75f},
        {1.0f, 0.0f},
        // Outside the keys the curve holds the end values.
        {-1.0f, 0.0f},
        {3.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << c.t;
    }

    // Flat tangents between two keys give the smooth step.
    curve.keys = {{1.0f, 2.0f, 0.0f, 0.0f}, {3.0f, 6.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.0f + 4.0f * 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
}

TEST(AnimationCurveTest, KeysComeFromJsonAndAnEmptyCurveIsZero) {
    AnimationCurve curve;
    ASSERT_TRUE(FromJson(R"({"keys": [{"time": 0, "value": 2}, {"time": 2, "value": 4,
                             "inTangent": 1, "outTangent": 1}]})",
                         curve)
                    .ok());
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys[1].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 4.0f);

    curve.keys.clear();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace engine::animation_curve_test
