#include "engine/render/gl/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {
namespace {

// The level below one of width x height `texels`.
MipLevel Halve(std::span<const std::uint8_t> texels, int width, int height, int channels) {
    MipLevel level;
    level.width = std::max(width / 2, 1);
    level.height = std::max(height / 2, 1);
    level.texels.resize(static_cast<std::size_t>(level.width) *
                        static_cast<std::size_t>(level.height) *
                        static_cast<std::size_t>(channels));
    // Steps to the second texel across and down; none along a side that is one texel long.
    const std::size_t across = width > 1 ? static_cast<std::size_t>(channels) : 0;
    const std::size_t down =
        height > 1 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(channels) : 0;
    const unsigned count = (across != 0 ? 2u : 1u) * (down != 0 ? 2u : 1u);
    std::uint8_t* out = level.texels.data();
    for (int y = 0; y < level.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * 2 * down;
        for (int x = 0; x < level.width; ++x) {
            const std::size_t first = row + static_cast<std::size_t>(x) * 2 * across;
            for (int channel = 0; channel < channels; ++channel) {
                const std::size_t at = first + static_cast<std::size_t>(channel);
                unsigned sum = texels[at];
                if (across != 0) {
                    sum += texels[at + across];
                }
                if (down != 0) {
                    sum += texels[at + down];
                    if (across != 0) {
                        sum += texels[at + across + down];
                    }
                }
                *out++ = static_cast<std::uint8_t>((sum + count / 2u) / count);
            }
        }
    }
    return level;
}

}  // namespace

std::vector<MipLevel> HalvedLevels(std::span<const std::uint8_t> texels, int width, int height,
                                   int channels) {
    std::vector<MipLevel> levels;
    while (width > 1 || height > 1) {
        levels.push_back(Halve(texels, width, height, channels));
        width = levels.back().width;
        height = levels.back().height;
        // Moving the levels as the list grows keeps each one's texels where they are.
        texels = levels.back().texels;
    }
    return levels;
}

}  // namespace engine::gl
