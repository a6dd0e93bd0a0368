/*
 * Draws text that stands in the 3D scene. Collect picks the texts to show and settles their
 * colours once; Draw then filters them for a camera, lays each one out in its object's plane and
 * moves the glyph corners to world space. Because the corners are already in world space, texts
 * with different transforms share one batch and one flush.
 */
#include "engine/render/gl/TextMeshPass.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlQuadBatch.h"
#include "engine/ui/TextEffect.h"

namespace engine::gl {
namespace {

LineAlignment LinesOf(TextMesh::Alignment alignment) {
    switch (alignment) {
        case TextMesh::Alignment::Left:
            return LineAlignment::Left;
        case TextMesh::Alignment::Center:
            return LineAlignment::Center;
        case TextMesh::Alignment::Right:
            return LineAlignment::Right;
    }
    return LineAlignment::Left;
}

}  // namespace

// The labels hold plain pointers to the TextMesh objects, so those must outlive the Draw calls
// that follow; collecting again replaces the list.
void TextMeshPass::Collect(World& world) {
    labels_.clear();
    for (const TextMesh* text : world.FindObjectsOfType<TextMesh>()) {
        if (text->text.empty()) {
            continue;
        }
        glm::vec4 color = text->color;
        // The renderer is optional: without one, or without a material on it, the text keeps its
        // own colour.
        if (const auto* renderer = text->GetComponent<MeshRenderer>()) {
            if (!renderer->enabled()) {
                continue;
            }
            if (const auto material = renderer->sharedMaterial()) {
                color *= material->color;
            }
        }
        if (color.a > 0.0f) {
            labels_.push_back({text, color});
        }
    }
}

void TextMeshPass::Draw(const Camera& camera, const FontAtlas& font, GlQuadBatch& batch) {
    for (const Label& label : labels_) {
        const TextMesh& text = *label.text;
        // Checked here and not in Collect, since the visible layers depend on the camera.
        if (!camera.IsLayerVisible(text.gameObject()->layer())) {
            continue;
        }
        const int points = text.fontSize > 0 ? text.fontSize : kDefaultFontSize;
        quads_.clear();
        // The size is characterSize times points: 0.1 with an unset font size gives 1.3 local
        // units. The final 0 turns wrapping off, so only '\n' breaks lines.
        LayoutText(font, text.text,
                   {text.characterSize * static_cast<float>(points), Rect{}, text.anchor,
                    LinesOf(text.alignment), 0.0f},
                   quads_);
        const glm::mat4& model = text.transform()->localToWorldMatrix();
        // Seen from its front the text would read mirrored: it is not drawn from there.
        const glm::vec3 toCamera = camera.transform()->position() - glm::vec3(model[3]);
        // model[2] is the object's forward axis in the world. With the text at the origin facing
        // +z, a camera at z = -5 gives a negative product and sees it; one at z = 5 does not.
        if (glm::dot(toCamera, glm::vec3(model[2])) > 0.0f) {
            continue;
        }
        const auto addGlyphs = [&](const glm::vec2& offset, const glm::vec4& color) {
            const auto place = [&model, &offset](float x, float y) {
                // The offset is added before the transform, so shadows turn and scale with the
                // object.
                return glm::vec3(model * glm::vec4(x + offset.x, y + offset.y, 0.0f, 1.0f));
            };
            for (const TextQuad& quad : quads_) {
                batch.AddGlyph({place(quad.min.x, quad.min.y), place(quad.max.x, quad.min.y),
                                place(quad.max.x, quad.max.y), place(quad.min.x, quad.max.y)},
                               quad.uvMin, quad.uvMax, color);
            }
        };
        // Shadows and outlines first, so the text draws over them; their distances are in
        // font units, scaled with the text.
        for (const Shadow* effect : text.gameObject()->GetComponents<Shadow>()) {
            if (!effect->isActiveAndEnabled()) {
                continue;
            }
            glm::vec4 effectColor = effect->effectColor;
            // An effect fades along with the text it belongs to.
            effectColor.a *= label.color.a;
            for (const glm::vec2& offset : EffectOffsets(*effect)) {
                addGlyphs(offset * text.characterSize, effectColor);
            }
        }
        addGlyphs(glm::vec2(0.0f), label.color);
    }
    batch.Flush(camera.ProjectionMatrix() * camera.ViewMatrix());
}

}  // namespace engine::gl
