#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers with the semantics game code expects: clamped interpolation, stepping
// towards a target, comparison with a tolerance, rounding and angles in degrees.
struct Scalar {
    static constexpr float kPI = 3.14159265358979323846f;
    // Multiply degrees by this to get radians.
    static constexpr float kDeg2Rad = kPI / 180.0f;
    // Multiply radians by this to get degrees.
    static constexpr float kRad2Deg = 180.0f / kPI;
    // The smallest positive float (a denormal), the floor of Approximately's tolerance.
    static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

    // `value` limited to [min, max]; min wins when the bounds are reversed.
    [[nodiscard]] static constexpr float Clamp(float value, float min, float max) noexcept {
        return value < min ? min : (value > max ? max : value);
    }
    [[nodiscard]] static constexpr int Clamp(int value, int min, int max) noexcept {
        return value < min ? min : (value > max ? max : value);
    }
    // `value` limited to [0, 1].
    [[nodiscard]] static constexpr float Clamp01(float value) noexcept {
        return Clamp(value, 0.0f, 1.0f);
    }

    // From a (t = 0) to b (t = 1), with t limited to [0, 1].
    [[nodiscard]] static constexpr float Lerp(float a, float b, float t) noexcept {
        return a + (b - a) * Clamp01(t);
    }
    // From a (t = 0) to b (t = 1), extrapolating outside [0, 1].
    [[nodiscard]] static constexpr float LerpUnclamped(float a, float b, float t) noexcept {
        return a + (b - a) * t;
    }
    // Where `value` lies between a and b as a fraction in [0, 1]; 0 when a equals b.
    [[nodiscard]] static constexpr float InverseLerp(float a, float b, float value) noexcept {
        return a == b ? 0.0f : Clamp01((value - a) / (b - a));
    }

    // `current` moved towards `target` by at most `maxDelta`, never past it.
    [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta) noexcept {
        if (std::abs(target - current) <= maxDelta) {
            return target;
        }
        return current + std::copysign(maxDelta, target - current);
    }

    // Whether a and b are equal up to a relative tolerance of one millionth (for values
    // near zero, up to a few of the smallest floats).
    [[nodiscard]] static bool Approximately(float a, float b) noexcept {
        const float tolerance =
            std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
        return std::abs(b - a) < tolerance;
    }

    // The nearest integer, halves to the even neighbour (0.5 → 0, 1.5 → 2, -1.5 → -2).
    // Values beyond the range of int give its nearest end; NaN gives 0.
    [[nodiscard]] static int RoundToInt(float value) noexcept {
        if (std::isnan(value)) {
            return 0;
        }
        // In double, so that adding the half is exact for every float.
        const double exact = static_cast<double>(value);
        double rounded = std::floor(exact + 0.5);
        if (rounded - exact == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
            rounded -= 1.0;
        }
        constexpr double kLowest = std::numeric_limits<int>::lowest();
        constexpr double kMax = std::numeric_limits<int>::max();
        return static_cast<int>(std::clamp(rounded, kLowest, kMax));
    }

    // `t` wrapped into [0, length) for a positive length (rounding may give length itself).
    [[nodiscard]] static float Repeat(float t, float length) noexcept {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // The shortest signed turn in degrees from `current` to `target`, in (-180, 180].
    [[nodiscard]] static float DeltaAngle(float current, float target) noexcept {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
};

}  // namespace engine
