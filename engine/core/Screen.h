#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Pixel size of the screen the current world draws to (the window, or the offscreen target).
// The platform sets it when the window opens or changes size; headless runs keep the default.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    // Width and height as a vector, for pixel arithmetic.
    [[nodiscard]] static glm::vec2 size();
    // Sizes below one pixel are taken as one pixel.
    static void SetResolution(int width, int height);
};

}  // namespace engine
