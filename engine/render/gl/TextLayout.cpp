/*
 * Turns UTF-8 text into placed glyph quads and, on request, caret positions. LayoutText decodes
 * the text, breaks it into lines, measures them, anchors the whole block in its box and then walks
 * a pen along each line. Breaking and measuring use the font's baked pixels, so the wrap width is
 * divided by the scale on the way in and the widths are multiplied by it on the way out. Nothing
 * is kept between calls, and results are appended to the caller's vectors.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>
#include <string>

#include "engine/render/gl/FontAtlas.h"

namespace engine::gl {
namespace {

// Code points of UTF-8 text; a malformed byte stands for itself.
std::u32string Decode(std::string_view text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length. A stray continuation byte
        // (10xxxxxx) matches no pattern and counts as length 1, and a sequence cut off by the end
        // of the text is also taken byte by byte.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 1;
        if (length == 1 || i + length > text.size()) {
            decoded.push_back(lead);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
        // Each further byte adds six bits, so E2 82 AC goes 0x2, 0x82, 0x20AC.
        char32_t point = lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        decoded.push_back(point);
        i += length;
    }
    return decoded;
}

// Find's result is dereferenced directly, so it has to return a glyph for whatever code point the
// text holds.
float Advance(const FontAtlas& font, char32_t point, bool bold) {
    return font.Find(point, bold)->advance;
}

float LineWidth(const FontAtlas& font, const std::u32string& line, bool bold) {
    float width = 0.0f;
    for (const char32_t point : line) {
        width += Advance(font, point, bold);
    }
    return width;
}

// Splits into lines at '\n' (a carriage return is dropped) and, with a positive wrap width (in
// baked pixels), at the last space that keeps a line within it.
std::vector<std::u32string> BreakLines(const FontAtlas& font, const std::u32string& text,
                                       float wrapWidth, bool bold) {
    // Starting with one line means empty text still yields a line, and so one caret stop in
    // LayoutText.
    std::vector<std::u32string> lines(1);
    float width = 0.0f;
    std::size_t lastSpace = std::u32string::npos;
    for (const char32_t point : text) {
        // A carriage return draws nothing: "\r\n" breaks the line once, as "\n" does.
        if (point == U'\r') {
            continue;
        }
        if (point == U'\n') {
            lines.emplace_back();
            width = 0.0f;
            lastSpace = std::u32string::npos;
            continue;
        }
        std::u32string& line = lines.back();
        width += Advance(font, point, bold);
        line.push_back(point);
        if (point == U' ') {
            // An index into the current line, not the whole text. A space never triggers a break
            // itself, so trailing spaces may run past the wrap width.
            lastSpace = line.size() - 1;
        } else if (wrapWidth > 0.0f && width > wrapWidth && lastSpace != std::u32string::npos) {
            // The space at the break is dropped: "ab cd" breaking at index 2 becomes "ab" and
            // "cd". A word with no space before it on its line stays whole, however wide.
            std::u32string rest = line.substr(lastSpace + 1);
            line.erase(lastSpace);
            // This may reallocate the list and leave `line` dangling, so the old line is trimmed
            // before it.
            lines.push_back(std::move(rest));
            // The new line already holds the characters after the space, so its width is measured
            // afresh instead of starting at 0.
            width = LineWidth(font, lines.back(), bold);
            lastSpace = std::u32string::npos;
        }
    }
    return lines;
}

// The fraction of the free width that goes to the left of a line or block.
float LeftShare(LineAlignment alignment) {
    return alignment == LineAlignment::Left     ? 0.0f
           : alignment == LineAlignment::Center ? 0.5f
                                                : 1.0f;
}

}  // namespace

LineAlignment AlignmentOf(TextAnchor anchor) noexcept {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return LineAlignment::Left;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return LineAlignment::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return LineAlignment::Right;
    }
    return LineAlignment::Left;
}

void LayoutText(const FontAtlas& font, std::string_view text, const TextPlacement& placement,
                std::vector<TextQuad>& quads, std::vector<CaretStop>* stops) {
    if (!font.loaded() || placement.size <= 0.0f) {
        return;
    }
    const float scale = placement.size / FontAtlas::kBakedSize;
    const std::vector<std::u32string> lines =
        BreakLines(font, Decode(text), placement.wrapWidth / scale, placement.bold);
    std::vector<float> widths;
    float blockWidth = 0.0f;
    for (const auto& line : lines) {
        widths.push_back(LineWidth(font, line, placement.bold) * scale);
        blockWidth = std::max(blockWidth, widths.back());
    }
    const float lineHeight = font.lineHeight() * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());

    const Rect& box = placement.box;
    // The anchor's column places the block as wide as its widest line. The free width may be
    // negative: a centred block wider than its box sticks out equally on both sides.
    const float left = box.x + (box.width - blockWidth) * LeftShare(AlignmentOf(placement.anchor));
    // Anchors come in rows of three: upper, middle, lower.
    const auto row = static_cast<int>(placement.anchor) / 3;
    // With y up, this is the block's upper edge. For a middle anchor, a box from 0 to 100 and a
    // block 40 high give 70, so the block spans 30 to 70.
    const float top = row == 0   ? box.y + box.height
                      : row == 1 ? box.y + (box.height + blockHeight) * 0.5f
                                 : box.y + blockHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The pen runs on the baseline, one ascent below the line's top. Here the alignment shifts
        // a line within the block, independently of the anchor that placed the block.
        glm::vec2 pen(left + (blockWidth - widths[i]) * LeftShare(placement.alignment),
                      top - font.ascent() * scale - lineHeight * static_cast<float>(i));
        const float lineTop = pen.y + font.ascent() * scale;
        for (const char32_t point : lines[i]) {
            if (stops != nullptr) {
                stops->push_back({pen.x, lineTop, lineTop - lineHeight});
            }
            const Glyph& glyph = *font.Find(point, placement.bold);
            // Glyphs without area, such as a space, add no quad but still move the pen.
            if (glyph.max.x > glyph.min.x && glyph.max.y > glyph.min.y) {
                quads.push_back(
                    {pen + glyph.min * scale, pen + glyph.max * scale, glyph.uvMin, glyph.uvMax});
            }
            pen.x += glyph.advance * scale;
        }
        // Closes the line, so n characters give n + 1 stops.
        if (stops != nullptr) {
            stops->push_back({pen.x, lineTop, lineTop - lineHeight});
        }
    }
}

}  // namespace engine::gl
