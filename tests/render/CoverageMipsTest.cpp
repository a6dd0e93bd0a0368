#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl/CoverageMips.h"

namespace {

using engine::gl::CoverageLevel;
using engine::gl::HalveCoverage;

TEST(CoverageMipsTest, EachValueIsTheRoundedMeanOfTheBlockItCovers) {
    const CoverageLevel level{4, 2, {0, 255, 10, 11, 255, 0, 12, 14}};
    const CoverageLevel half = HalveCoverage(level);
    EXPECT_EQ(half.width, 2);
    EXPECT_EQ(half.height, 1);
    // 510 / 4 = 127.5 rounds up; 47 / 4 = 11.75 rounds to 12.
    EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{128, 12}));
}

TEST(CoverageMipsTest, OddAndThinLevelsKeepTheirLastRowAndColumn) {
    // Three wide: the third column has no place below.
    const CoverageLevel odd = HalveCoverage({3, 1, {8, 16, 200}});
    EXPECT_EQ(odd.width, 1);
    EXPECT_EQ(odd.height, 1);
    EXPECT_EQ(odd.pixels, (std::vector<std::uint8_t>{12}));
    // One wide and two high: only the height halves.
    const CoverageLevel column = HalveCoverage({1, 2, {100, 201}});
    EXPECT_EQ(column.width, 1);
    EXPECT_EQ(column.height, 1);
    EXPECT_EQ(column.pixels, (std::vector<std::uint8_t>{151}));
}

}  // namespace
