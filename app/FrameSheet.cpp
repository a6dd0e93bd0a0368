/*
 * Allocates the whole sheet up front, filled with the gap shade, and then copies frames into it
 * row by row. Places that are not filled keep that shade, and frames may arrive in any order.
 */
#include "FrameSheet.h"

#include <algorithm>
#include <cstddef>

namespace {

// Pixels between two frames.
constexpr int kGap = 8;
constexpr std::uint8_t kGapShade = 24;

}  // namespace

FrameSheet::FrameSheet(int frameWidth, int frameHeight, int frames)
    : frameWidth_(frameWidth), frameHeight_(frameHeight), frames_(frames) {
    // There is one gap fewer than frames: three frames of 100 pixels give 3 * 100 + 2 * 8 = 316.
    image_.width = frames * frameWidth + (frames - 1) * kGap;
    image_.height = frameHeight;
    image_.rgba.assign(static_cast<std::size_t>(image_.width * image_.height) * 4, kGapShade);
    // The fill above also wrote the shade into the alpha bytes, so they are set to opaque here.
    for (std::size_t alpha = 3; alpha < image_.rgba.size(); alpha += 4) {
        image_.rgba[alpha] = 255;
    }
}

void FrameSheet::Place(int index, const engine::gl::PixelImage& frame) {
    if (index < 0 || index >= frames_ || frame.width != frameWidth_ ||
        frame.height != frameHeight_) {
        return;
    }
    // With 100-pixel frames, place 2 starts at 2 * 108 = 216. The size check above keeps the copy
    // within both pictures.
    const int left = index * (frameWidth_ + kGap);
    const auto rowBytes = static_cast<std::ptrdiff_t>(frameWidth_) * 4;
    for (int row = 0; row < frameHeight_; ++row) {
        const auto from = frame.rgba.begin() + row * rowBytes;
        const auto to = static_cast<std::ptrdiff_t>(row * image_.width + left) * 4;
        std::copy(from, from + rowBytes, image_.rgba.begin() + to);
    }
}
