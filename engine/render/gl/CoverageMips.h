#pragma once

#include <cstdint>
#include <vector>

namespace engine::gl {

// One level of a mipmap chain of 8-bit coverage values, the top row first.
struct CoverageLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The level below `level`: half its size in each direction, rounded down but at least 1, each
// value the rounded mean of the two by two block at twice its place (a level one value thick
// uses that row or column twice; the last of an odd count has no place below). Built on the
// CPU so that a software GL need not compile its mipmap generator at start-up.
[[nodiscard]] CoverageLevel HalveCoverage(const CoverageLevel& level);

}  // namespace engine::gl
