#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/TextLayout.h"
#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class Image;
class InputField;
class Text;
class World;
}  // namespace engine

namespace engine::gl {

class FontAtlas;
class GlQuadBatch;
class GlSpriteTextures;

// The user interface over the 3D view: every live canvas in sorting order (ties in scene
// order), each element in hierarchy order. Images are their colour or sprite (the filled part
// of it, from the left), with rounded corners where they ask; texts are laid out in their
// rectangles, wrapped at its width, their shadows and outlines behind them, and grow and shrink
// with the scale of their element and its parents; the text of a text field stays on one line
// inside the field, with its selection and caret. Colours are
// multiplied by the alphas of the canvas groups above; masks clip what is below them.
class UiPass {
public:
    // Draws into the whole screen of `screenSize` pixels; depth testing should be off.
    void Draw(World& world, const FontAtlas& font, GlQuadBatch& batch, GlSpriteTextures& sprites,
              const glm::vec2& screenSize);

private:
    // What one graphic is drawn with.
    struct Target {
        GlQuadBatch& batch;
        const glm::vec2& screenSize;
        // Screen pixels per canvas unit.
        float scale;
        // How much larger the element shows than its own size, from its scale and its parents'.
        glm::vec2 elementScale;
        std::optional<Rect> clip;
    };

    void AddCanvas(Canvas& canvas, const FontAtlas& font, GlQuadBatch& batch,
                   GlSpriteTextures& sprites, const glm::vec2& screenSize);
    static void AddImage(const Image& image, const Rect& area, const glm::vec4& color,
                         GlSpriteTextures& sprites, const Target& target);
    void AddText(const Text& text, const Rect& area, const glm::vec4& color, const FontAtlas& font,
                 const Target& target);
    void AddGlyphs(const glm::vec2& offset, const glm::vec4& color, const Target& target) const;
    void AddSelection(const InputField& field, const Target& target) const;
    void AddCaret(const InputField& field, float size, const Target& target) const;

    std::vector<Canvas*> canvases_;
    std::vector<TextQuad> quads_;
    std::vector<CaretStop> stops_;
};

}  // namespace engine::gl
