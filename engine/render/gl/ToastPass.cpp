/*
 * Draws the current toast message as white text on a dark band near the bottom of the screen. The
 * text is laid out first, since the band is sized from the resulting glyph quads, and both go out
 * in one flush in pixel coordinates with y up.
 */
#include "engine/render/gl/ToastPass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/platform/Toasts.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlQuadBatch.h"

namespace engine::gl {
namespace {

constexpr glm::vec4 kBand{0.0f, 0.0f, 0.0f, 0.8f};
constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};

QuadCorners Flat(const glm::vec2& min, const glm::vec2& max) {
    return {glm::vec3(min, 0.0f), glm::vec3(max.x, min.y, 0.0f), glm::vec3(max, 0.0f),
            glm::vec3(min.x, max.y, 0.0f)};
}

}  // namespace

void ToastPass::Draw(World& world, const FontAtlas& font, GlQuadBatch& batch,
                     const glm::vec2& screenSize) {
    const Toast* toast = Toasts::Of(world).current();
    if (toast == nullptr) {
        return;
    }
    // Sized to the screen's shorter side, so it reads alike in portrait and landscape.
    const float size = std::max(14.0f, 0.04f * std::min(screenSize.x, screenSize.y));
    const float margin = size;
    // For a size of 40 on a screen 1000 wide, the box starts at (40, 120) and measures 920 x 160,
    // and lines wrap at 880.
    const Rect box{margin, 3.0f * size, screenSize.x - 2.0f * margin, 4.0f * size};
    quads_.clear();
    LayoutText(font, toast->message,
               {size, box, TextAnchor::MiddleCenter, LineAlignment::Center, box.width - margin},
               quads_);
    // A message without visible glyphs draws no band, and front() below needs at least one quad.
    if (quads_.empty()) {
        return;
    }
    glm::vec2 low = quads_.front().min;
    glm::vec2 high = quads_.front().max;
    for (const TextQuad& quad : quads_) {
        low = glm::min(low, glm::min(quad.min, quad.max));
        high = glm::max(high, glm::max(quad.min, quad.max));
    }
    const glm::vec2 padding(0.6f * size);
    // Added before the glyphs so that the text lies over the band.
    batch.AddSolid(Flat(low - padding, high + padding), kBand);
    for (const TextQuad& quad : quads_) {
        batch.AddGlyph(Flat(quad.min, quad.max), quad.uvMin, quad.uvMax, kText);
    }
    batch.Flush(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f));
}

}  // namespace engine::gl
