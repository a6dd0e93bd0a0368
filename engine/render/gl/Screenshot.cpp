/*
 * Reads the screen back into memory and saves it as a PNG. ReadFramebuffer flips GL's bottom-up
 * rows into top-first order, which WritePng hands on unchanged, while At flips y again so callers
 * can keep using bottom-left coordinates.
 */
#include "engine/render/gl/Screenshot.h"

#include <cstddef>
#include <cstring>
#include <stb_image_write.h>

#include <epoxy/gl.h>

namespace engine::gl {

glm::vec4 PixelImage::At(int x, int y) const {
    // With a height of 4, y = 0 is stored row 3 and y = 3 is row 0. The coordinates are not
    // checked, so they must lie inside the image.
    const auto row = static_cast<std::size_t>(height - 1 - y);
    const std::size_t at =
        (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.0f;
}

PixelImage ReadFramebuffer(int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const auto rows = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> bottomUp(rowBytes * rows);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are packed without padding, as the row copy below assumes; a larger alignment left set
    // elsewhere could pad them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; images start at the top.
    PixelImage image{width, height, std::vector<std::uint8_t>(bottomUp.size())};
    for (std::size_t row = 0; row < rows; ++row) {
        std::memcpy(image.rgba.data() + (rows - 1 - row) * rowBytes,
                    bottomUp.data() + row * rowBytes, rowBytes);
    }
    return image;
}

bool WritePng(const PixelImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width * image.height) * 4) {
        error = "the image is empty";
        return false;
    }
    // The last argument is the row stride in bytes; stb returns 0 on failure.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = "could not write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine::gl
