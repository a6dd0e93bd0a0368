// The desktop runner's command line and frame pacing.

#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/desktop/DesktopOptions.h"
#include "engine/desktop/FrameTiming.h"

namespace engine::desktop_runner_test {

// The count passed in includes the program's name, so 1 means no options were given. An explicit
// size turns screen fitting off; with 1080x1920 the number after the x becomes the height.
TEST(DesktopOptionsTest, TheDefaultWindowFitsTheScreenAndAGivenSizeIsKept) {
    const char* plain[] = {"bramo"};
    const DesktopArguments defaults = ParseDesktopArguments(1, plain);
    EXPECT_TRUE(defaults.options.fitScreen);

    const char* sized[] = {"bramo", "--size", "1080x1920"};
    const DesktopArguments given = ParseDesktopArguments(3, sized);
    EXPECT_FALSE(given.options.fitScreen);
    EXPECT_EQ(given.options.height, 1920);
}

TEST(FrameTimingTest, AFrameThatComesTooSoonWaitsForTheShortestFrame) {
    constexpr float kRefresh = 1.0f / 60.0f;
    FrameTiming capped(/*fixedStep=*/false, /*longestFrame=*/0.1f, kRefresh);
    const auto start = std::chrono::steady_clock::now();
    // The first frame has no earlier one to measure from, so it reports the fixed step.
    EXPECT_EQ(capped.Next(), FrameClock::kFixedDelta);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_GE(capped.Next(), kRefresh);
    }
    // The wall clock shows that Next really waited: three frames of 1/60 take at least 0.05
    // seconds.
    EXPECT_GE(std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count(),
              3 * kRefresh);
}

}  // namespace engine::desktop_runner_test
