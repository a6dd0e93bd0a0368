#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::gl {

// One level of a texture: width x height texels of a fixed number of one-byte channels, the
// rows one after the other.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texels;
};

// The levels below a texture whose largest level is `texels`, made on the processor: each
// halves the one above it (a side of one texel stays one) down to a single texel, and each of
// its texels is the rounded mean of the two by two (or two, at a side of one) texels above it
// that it covers. A GL driver drawing in software compiles code to make these, which costs
// more than making them here.
[[nodiscard]] std::vector<MipLevel> HalvedLevels(std::span<const std::uint8_t> texels, int width,
                                                 int height, int channels);

}  // namespace engine::gl
