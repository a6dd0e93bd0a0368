#pragma once

#include "engine/render/gl/Screenshot.h"

// Frames of one size side by side in a row, left to right in the order of their places, with
// a thin dark gap between them: a contact sheet of a run.
class FrameSheet {
public:
    FrameSheet(int frameWidth, int frameHeight, int frames);

    // Copies `frame` into place `index` (0 is the leftmost); a frame of another size or a
    // place past the last is ignored.
    void Place(int index, const engine::gl::PixelImage& frame);

    [[nodiscard]] const engine::gl::PixelImage& image() const noexcept { return image_; }

private:
    int frameWidth_;
    int frameHeight_;
    int frames_;
    engine::gl::PixelImage image_;
};
