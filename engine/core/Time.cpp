#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {

// Weight of the newest frame in the smoothed delta.
constexpr float kSmoothing = 0.2f;

const FrameClock& Clock() {
    return World::Require().clock();
}

// Negative values and NaN count as 0: a NaN would otherwise spread into every later time.
float NonNegative(float value) {
    return std::isnan(value) ? 0.0f : std::max(value, 0.0f);
}

}  // namespace

void FrameClock::Advance(float unscaledDelta) {
    unscaledDelta = NonNegative(unscaledDelta);
    unscaledDeltaTime = unscaledDelta;
    deltaTime = unscaledDelta * timeScale;
    // Frozen time stops what moves by the smoothed delta at once, not after a glide.
    smoothDeltaTime = frameCount == 0 || timeScale == 0.0f
                          ? deltaTime
                          : smoothDeltaTime + (deltaTime - smoothDeltaTime) * kSmoothing;
    time += static_cast<double>(deltaTime);
    unscaledTime += static_cast<double>(unscaledDelta);
    ++frameCount;
}

float Time::deltaTime() {
    return Clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return Clock().smoothDeltaTime;
}
float Time::timeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    World::Require().clock().timeScale = NonNegative(scale);
}
float Time::time() {
    return static_cast<float>(Clock().time);
}
float Time::realElapsed() {
    return static_cast<float>(Clock().unscaledTime);
}
std::int64_t Time::frameCount() {
    return Clock().frameCount;
}

}  // namespace engine
