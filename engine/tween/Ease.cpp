/*
 * Maps the progress of a tween to an eased value and gives each curve a printable name. EaseValue
 * settles both ends itself and passes only progress strictly between 0 and 1 to Curve, which picks
 * the formula. The Out and InOut shapes mostly reuse the In idea by mirroring it or by joining two
 * half-size copies at the middle.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kPi = std::numbers::pi_v<float>;

// Multiplies step by step, so an exponent of 0 gives 1.
float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

// Polynomial curves t^n, mirrored for Out and joined at the middle for InOut.
float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    // The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5.
    // The second half starts there too, at 1 - 1/2.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(2.0f - 2.0f * t, n) / 2.0f;
}

// Four parabolas of equal steepness. The strength is the span squared (2.75 * 2.75 = 7.5625), so
// the first one reaches exactly 1 at t = 1/2.75; changing one constant without the other breaks
// the joins.
float OutBounce(float t) {
    constexpr float kStrength = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) {
        return kStrength * t * t;
    }
    if (t < 2.0f / kSpan) {
        // Centres t on this arc, whose edges lie 0.5/2.75 away: 7.5625 * t * t is 0.25 there, and
        // 0.25 + 0.75 meets the neighbouring arcs at 1. The later arcs work alike, with 0.0625 +
        // 0.9375 and 0.015625 + 0.984375.
        t -= 1.5f / kSpan;
        return kStrength * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kStrength * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kStrength * t * t + 0.984375f;
}

// Only the Back curves read s. The square roots of the Circ curves need t within 0 to 1, which
// EaseValue ensures.
float Curve(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return (1.0f - std::cos(t * kPi)) / 2.0f;
        case Ease::InExpo:
            // At t = 0 this would give 2^-10, about 0.001, so the exact 0 comes from the pinned
            // end in EaseValue.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // For a positive s the value dips below 0 while t < s / (s + 1): with s = 1 and t =
            // 0.25 it is 0.0625 * -0.5 = -0.03125.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack: {
            // The usual scaling keeps the overshoot of each half close to the one-sided curves.
            const float k = s * 1.525f;
            // Both halves give 0.5 at the middle for any k, since k cancels out at u = 1 and at u
            // = -1.
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((k + 1.0f) * u - k) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((k + 1.0f) * u + k) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height. For t = 0.25,
            // OutBounce(0.5) is 0.765625, which gives about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that matches no enumerator, which then eases linearly.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) noexcept {
    // The ends are pinned so a finished tween lands exactly on its end value whatever the
    // rounding inside a curve.
    if (!(t > 0.0f)) {
        // The negated test also catches NaN, which therefore yields 0.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // The result is not clamped, so Back curves can leave the range 0 to 1.
    return Curve(ease, t, overshoot);
}

std::string_view EaseName(Ease ease) noexcept {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    // Stands for a value outside the enumerators.
    return "?";
}

}  // namespace engine
