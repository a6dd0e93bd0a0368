#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl/TextLayout.h"

namespace engine {
class World;
}  // namespace engine

namespace engine::gl {

class FontAtlas;
class GlQuadBatch;

// Draws the toast the world's screen shows (Toasts), over everything else: white text on a
// dark band near the bottom of the screen, wrapped to the screen's width.
class ToastPass {
public:
    // Draws into the whole screen of `screenSize` pixels; depth testing should be off.
    void Draw(World& world, const FontAtlas& font, GlQuadBatch& batch, const glm::vec2& screenSize);

private:
    std::vector<TextQuad> quads_;
};

}  // namespace engine::gl
