#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::gl {

// Pixels read back from the screen: 8-bit RGBA, the top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The colour at pixel (x, y) counted from the bottom-left, as 0..1 values (screen
    // coordinates, like the renderer's).
    [[nodiscard]] glm::vec4 At(int x, int y) const;
};

// Reads the default framebuffer's `width` x `height` pixels from the bottom-left corner as
// last drawn (before it is presented). Needs the context current.
[[nodiscard]] PixelImage ReadFramebuffer(int width, int height);

// Writes the image as a PNG file; false with the reason when it cannot.
bool WritePng(const PixelImage& image, const std::string& path, std::string& error);

}  // namespace engine::gl
