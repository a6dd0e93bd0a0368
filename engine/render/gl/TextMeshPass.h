#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/TextLayout.h"

namespace engine {
class Camera;
class TextMesh;
class World;
}  // namespace engine

namespace engine::gl {

class FontAtlas;
class GlQuadBatch;

// Text in the world: each live TextMesh laid out in its object's XY plane (x right, y up),
// readable from behind it along its forward, and not drawn for a camera in front of it. Its colour
// is tinted by the first material of a mesh renderer on the same object; a disabled renderer hides
// it. Shadow and Outline components on its object draw behind it, as they do for UI text.
class TextMeshPass {
public:
    // Points of a TextMesh that leaves its font size at 0.
    static constexpr int kDefaultFontSize = 13;

    // Gathers the texts the world shows this frame.
    void Collect(World& world);
    // Draws them as seen by `camera`, depth tested against the scene but not written.
    void Draw(const Camera& camera, const FontAtlas& font, GlQuadBatch& batch);

private:
    struct Label {
        const TextMesh* text;
        glm::vec4 color;
    };

    std::vector<Label> labels_;
    std::vector<TextQuad> quads_;
};

}  // namespace engine::gl
