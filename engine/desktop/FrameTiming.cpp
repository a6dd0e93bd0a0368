/*
 * Paces the frames and gives each one its delta, measuring from last_, which Next moves forward on
 * every call.
 */
#include "engine/desktop/FrameTiming.h"

#include <algorithm>
#include <thread>

#include "engine/core/Time.h"

namespace engine {

float FrameTiming::Next() {
    Clock::time_point now = Clock::now();
    if (!last_) {
        last_ = now;
        return FrameClock::kFixedDelta;
    }
    if (fixedStep_) {
        const Clock::time_point due =
            *last_ + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<float>(FrameClock::kFixedDelta));
        // Behind (a slow frame), it goes on from now rather than rushing to catch up.
        if (now < due) {
            std::this_thread::sleep_until(due);
            // Counting from the due time rather than the wake-up keeps oversleeping from adding up
            // over the frames.
            last_ = due;
        } else {
            last_ = now;
        }
        return FrameClock::kFixedDelta;
    }
    const Clock::time_point soonest = *last_ + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<float>(shortestFrame_));
    if (now < soonest) {
        std::this_thread::sleep_until(soonest);
        // Read again so that the delta includes the wait.
        now = Clock::now();
    }
    const float elapsed = std::chrono::duration<float>(now - *last_).count();
    last_ = now;
    // With a longest frame of 0.1, a 2 s stall gives 0.1; the other 1.9 s are dropped, as last_ is
    // already now.
    return std::clamp(elapsed, 0.0f, longestFrame_);
}

}  // namespace engine
