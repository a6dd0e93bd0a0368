/*
 * Checks HalvedLevels, which turns a texture's bytes into a chain of ever smaller levels ending at
 * one texel. The first test runs a table of tiny textures against sizes and bytes worked out by
 * hand. The second follows a tall, evenly coloured texture and checks the level count, some sizes
 * and that the colour survives.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl/MipChain.h"

namespace {

using engine::gl::HalvedLevels;
using engine::gl::MipLevel;
using Texels = std::vector<std::uint8_t>;

TEST(MipChain, EachTexelIsTheRoundedMeanOfTheTexelsItCovers) {
    struct Case {
        const char* name;
        int width;
        int height;
        int channels;
        Texels texels;
        std::vector<MipLevel> expected;
    };
    // Each level is averaged from the rounded level above it, not from the full texture: the
    // column 9, 9, 0, 3 gives 9 and 2, then 5.5 rounded to 6, where its four texels together would
    // give 5.25 and so 5.
    const Case cases[] = {
        {"a square, rounding half up",
         4,
         2,
         1,
         {0, 1, 10, 20, 1, 0, 30, 41},
         {{2, 1, {1, 25}}, {1, 1, {13}}}},
        {"a row halves across only", 4, 1, 1, {0, 255, 7, 8}, {{2, 1, {128, 8}}, {1, 1, {68}}}},
        {"a column halves down only", 1, 4, 1, {9, 9, 0, 3}, {{1, 2, {9, 2}}, {1, 1, {6}}}},
        {"channels apart", 2, 2, 2, {0, 255, 4, 255, 8, 0, 12, 0}, {{1, 1, {6, 128}}}},
        {"odd sides drop their last texels",
         3,
         3,
         1,
         {4, 8, 255, 12, 16, 255, 255, 255, 255},
         {{1, 1, {10}}}},
        {"one texel has none below it", 1, 1, 4, {1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MipLevel> levels = HalvedLevels(c.texels, c.width, c.height, c.channels);
        // Stops the test on a wrong count, as the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(levels.size(), c.expected.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.expected[i].width) << "level " << i + 1;
            EXPECT_EQ(levels[i].height, c.expected[i].height) << "level " << i + 1;
            EXPECT_EQ(levels[i].texels, c.expected[i].texels) << "level " << i + 1;
        }
    }
}

TEST(MipChain, ATallTextureGoesDownToOneTexel) {
    const Texels texels(std::size_t{64} * 256, 200);
    const std::vector<MipLevel> levels = HalvedLevels(texels, 64, 256, 1);
    // Six halvings take 64x256 to 1x4, then only the height halves, to 2 and to 1.
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels[5].width, 1);
    EXPECT_EQ(levels[5].height, 4);
    EXPECT_EQ(levels.back().width, 1);
    EXPECT_EQ(levels.back().height, 1);
    for (const MipLevel& level : levels) {
        EXPECT_EQ(level.texels, Texels(level.texels.size(), 200));
    }
}

}  // namespace
