/*
 * Shrinks a coverage image by averaging blocks of two by two values. The input must hold at least
 * one pixel, and width times height values.
 */
#include "engine/render/gl/CoverageMips.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

CoverageLevel HalveCoverage(const CoverageLevel& level) {
    CoverageLevel half;
    half.width = std::max(1, level.width / 2);
    half.height = std::max(1, level.height / 2);
    half.pixels.resize(static_cast<std::size_t>(half.width) *
                       static_cast<std::size_t>(half.height));
    const auto at = [&level](int x, int y) {
        return static_cast<unsigned>(
            level.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) +
                         static_cast<std::size_t>(x)]);
    };
    for (int y = 0; y < half.height; ++y) {
        // The clamp matters for a level one row high, where rows 0 and 1 both become row 0. With
        // five rows, half.height is 2 and the blocks read rows 0 to 3.
        const int top = std::min(2 * y, level.height - 1);
        const int bottom = std::min(2 * y + 1, level.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int left = std::min(2 * x, level.width - 1);
            const int right = std::min(2 * x + 1, level.width - 1);
            const unsigned sum =
                at(left, top) + at(right, top) + at(left, bottom) + at(right, bottom);
            // Adding 2 rounds to nearest instead of down: 255, 255, 0 and 0 sum to 510, and 512 /
            // 4 gives 128.
            half.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(half.width) +
                        static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
    return half;
}

}  // namespace engine::gl
