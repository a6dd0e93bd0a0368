#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl/TextLayout.h"

namespace engine {
class Canvas;
class World;
}  // namespace engine

namespace engine::gl {

class FontAtlas;
class GlQuadBatch;

// The user interface over the 3D view: every live canvas in sorting order (ties in scene
// order), each element in hierarchy order. Images are their colour (the filled part of it,
// from the left); texts are laid out in their rectangles, wrapped at its width. Colours are
// multiplied by the alphas of the canvas groups above.
class UiPass {
public:
    // Draws into the whole screen of `screenSize` pixels; depth testing should be off.
    void Draw(World& world, const FontAtlas& font, GlQuadBatch& batch, const glm::vec2& screenSize);

private:
    void AddCanvas(Canvas& canvas, const FontAtlas& font, GlQuadBatch& batch,
                   const glm::vec2& screenSize);

    std::vector<Canvas*> canvases_;
    std::vector<TextQuad> quads_;
};

}  // namespace engine::gl
