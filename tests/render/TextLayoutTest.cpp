/*
 * Lays out the same words with a Windows line break and with a plain one, and expects equal quads,
 * so the carriage return adds no glyph and moves none. The test is skipped where the default font
 * cannot be loaded.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/TextLayout.h"

namespace {

TEST(TextLayout, ACarriageReturnBeforeALineBreakDrawsNothing) {
    engine::gl::FontAtlas font;
    std::string error;
    if (!font.Load(engine::gl::FontAtlas::DefaultPath(), "", error)) {
        GTEST_SKIP() << error;
    }
    engine::gl::TextPlacement placement;
    placement.size = 10.0f;
    std::vector<engine::gl::TextQuad> windows;
    std::vector<engine::gl::TextQuad> plain;
    engine::gl::LayoutText(font, "out of date. \r\nPlease", placement, windows);
    engine::gl::LayoutText(font, "out of date. \nPlease", placement, plain);
    ASSERT_EQ(windows.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The minimum corners compare where each glyph stands and which part of the atlas it
        // shows.
        EXPECT_EQ(windows[i].min, plain[i].min) << i;
        EXPECT_EQ(windows[i].uvMin, plain[i].uvMin) << i;
    }
}

}  // namespace
