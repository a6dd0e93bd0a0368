#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine::gl {

class FontAtlas;

// How the lines of a text block line up with each other.
enum class LineAlignment { Left, Center, Right };

// One glyph placed: its rectangle (y up) and its part of the atlas.
struct TextQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

// Where a block of text goes and how it is shaped.
struct TextPlacement {
    // Height of a glyph from the ascent to the descent, in the units of `box`.
    float size = 1.0f;
    // The block sits in the box at the point the anchor names (a box of no size is a point).
    Rect box;
    TextAnchor anchor = TextAnchor::UpperLeft;
    LineAlignment alignment = LineAlignment::Left;
    // Lines longer than this break at a space before it; 0 keeps every line whole.
    float wrapWidth = 0.0f;
    bool bold = false;
};

// The line alignment that goes with an anchor's column (left, centre, right).
[[nodiscard]] LineAlignment AlignmentOf(TextAnchor anchor) noexcept;

// Where a caret stands between two characters: x and the top and bottom of its line.
struct CaretStop {
    float x;
    float top;
    float bottom;
};

// Lays out UTF-8 text, lines broken at '\n', and appends a quad per visible glyph. With
// `stops`, also appends the caret stop before every character of a text without line breaks
// or wrapping, and the one after its last character.
void LayoutText(const FontAtlas& font, std::string_view text, const TextPlacement& placement,
                std::vector<TextQuad>& quads, std::vector<CaretStop>* stops = nullptr);

}  // namespace engine::gl
