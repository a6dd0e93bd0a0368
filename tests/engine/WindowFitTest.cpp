// The first window's size on screens of every size.

#include <gtest/gtest.h>

#include "engine/platform/WindowFit.h"

namespace engine::window_fit_test {

TEST(WindowFitTest, ShrinksToTheUsableAreaKeepingTheShape) {
    const struct {
        const char* screen;
        glm::ivec2 wanted;
        glm::ivec2 usable;
        glm::ivec2 fitted;
    } cases[] = {
        {"tall enough", {540, 960}, {1920, 1050}, {540, 960}},
        // A 1366x768 laptop with a 32-pixel panel: the title bar must fit too.
        {"768-pixel laptop", {540, 960}, {1366, 736}, {387, 688}},
        {"narrow and short", {1280, 720}, {800, 600}, {800, 450}},
        {"exactly enough", {540, 960}, {540, 960 + kTitleBarAllowance}, {540, 960}},
        {"unknown area", {540, 960}, {0, 0}, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(FitWindowSize(c.wanted, c.usable), c.fitted);
    }
}

}  // namespace engine::window_fit_test
