#pragma once

#include <cstdint>

namespace engine {

// The clock of one world, advanced once per frame by the frame's real (unscaled) delta.
struct FrameClock {
    // Headless runs step by this unless told otherwise.
    static constexpr float kFixedDelta = 1.0f / 60.0f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    // 0 freezes scaled time; unscaled time goes on.
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;

    void Advance(float unscaledDelta);
};

// The current world's clock, for code that reads the time of the frame being stepped.
class Time {
public:
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float smoothDeltaTime();
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the world started.
    [[nodiscard]] static float time();
    // Real seconds since the world started.
    [[nodiscard]] static float realElapsed();
    [[nodiscard]] static std::int64_t frameCount();
};

}  // namespace engine
