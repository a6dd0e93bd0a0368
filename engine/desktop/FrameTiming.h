#pragma once

#include <chrono>
#include <optional>

namespace engine {

// How long each frame of the desktop runner lasts. Real time: the time since the previous
// frame began, at most a given longest frame, so a stall (a dragged window, a debugger) does
// not make the game jump, and at least a given shortest frame, waiting when a frame comes
// sooner (without vsync, the display's refresh period: no frame is made that it cannot
// show). Fixed step: every frame lasts the fixed delta, and the runner waits when it is
// ahead, so that fixed frames keep pace with real time on screen.
class FrameTiming {
public:
    FrameTiming(bool fixedStep, float longestFrame, float shortestFrame = 0.0f) noexcept
        : fixedStep_(fixedStep), longestFrame_(longestFrame), shortestFrame_(shortestFrame) {}

    // The delta of the frame about to be stepped; the first frame lasts the fixed delta.
    float Next();

private:
    using Clock = std::chrono::steady_clock;

    bool fixedStep_;
    float longestFrame_;
    float shortestFrame_;
    std::optional<Clock::time_point> last_;
};

}  // namespace engine
