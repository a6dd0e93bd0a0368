#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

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

// A font baked into a one-channel coverage bitmap: printable ASCII and Latin-1.
class FontAtlas {
public:
    // Pixel height (ascent to descent) the glyphs are baked at.
    static constexpr float kBakedSize = 48.0f;

    // The font file to use: $BRAMO_FONT, else DejaVu Sans where Debian puts it.
    [[nodiscard]] static std::string DefaultPath();

    // Reads and bakes a TrueType file; false with the reason when it cannot.
    bool Load(const std::string& path, std::string& error);

    [[nodiscard]] bool loaded() const noexcept { return !glyphs_.empty(); }
    // The glyph of a code point; the one of '?' for characters the atlas lacks; null when
    // nothing is loaded.
    [[nodiscard]] const Glyph* Find(char32_t codePoint) const noexcept;
    // Distance from the baseline up to the top of the tallest glyphs, in baked pixels.
    [[nodiscard]] float ascent() const noexcept { return ascent_; }
    // Distance between the baselines of two lines, in baked pixels.
    [[nodiscard]] float lineHeight() const noexcept { return lineHeight_; }

    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    // width() x height() coverage values, the top row first.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const noexcept { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    // Indexed by code point minus kFirst; glyphs of code points the atlas skips are empty.
    std::vector<Glyph> glyphs_;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace engine::gl
