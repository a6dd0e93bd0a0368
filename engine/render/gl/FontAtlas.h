#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl/MipChain.h"

namespace engine::gl {

// One character as baked into the atlas. Sizes are pixels of the baked font, y up, relative
// to the pen on the baseline.
struct Glyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float advance = 0.0f;
};

// A font baked into a one-channel coverage bitmap, with the bitmap's smaller levels for text
// drawn small: printable ASCII and Latin-1, in a regular and a bold face (the regular one
// standing in for a bold face that cannot be read). Baking needs no GL context, so it can
// run on another thread while a window opens.
class FontAtlas {
public:
    // Pixel height (ascent to descent) the glyphs are baked at.
    static constexpr float kBakedSize = 48.0f;

    // The font files to use: $BRAMO_FONT and $BRAMO_FONT_BOLD, else DejaVu Sans and DejaVu
    // Sans Bold where Debian puts them.
    [[nodiscard]] static std::string DefaultPath();
    [[nodiscard]] static std::string DefaultBoldPath();

    // The default fonts baked; one that is not loaded, with a warning logged, when the
    // regular face cannot be read.
    [[nodiscard]] static FontAtlas LoadDefault();

    // Reads and bakes TrueType files; false with the reason when the regular face cannot be
    // read. An empty or unreadable bold path bakes the regular face as the bold one.
    bool Load(const std::string& path, const std::string& boldPath, std::string& error);

    [[nodiscard]] bool loaded() const noexcept { return !glyphs_.empty(); }
    // The glyph of a code point; the one of '?' for characters the atlas lacks; null when
    // nothing is loaded.
    [[nodiscard]] const Glyph* Find(char32_t codePoint, bool bold = false) const noexcept;
    // Distance from the baseline up to the top of the tallest glyphs, in baked pixels.
    [[nodiscard]] float ascent() const noexcept { return ascent_; }
    // Distance between the baselines of two lines, in baked pixels.
    [[nodiscard]] float lineHeight() const noexcept { return lineHeight_; }

    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    // width() x height() coverage values, the top row first.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const noexcept { return pixels_; }
    // The levels below pixels(), down to one texel (HalvedLevels).
    [[nodiscard]] const std::vector<MipLevel>& levels() const noexcept { return levels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<MipLevel> levels_;
    // Indexed by code point minus kFirst, the bold face after the regular one; glyphs of code
    // points the atlas skips are empty.
    std::vector<Glyph> glyphs_;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace engine::gl
