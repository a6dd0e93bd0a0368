#include "engine/render/gl/TextMeshPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlQuadBatch.h"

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

void TextMeshPass::Collect(World& world) {
    labels_.clear();
    for (const TextMesh* text : world.FindObjectsOfType<TextMesh>()) {
        if (text->text.empty()) {
            continue;
        }
        glm::vec4 color = text->color;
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
        if (!camera.IsLayerVisible(text.gameObject()->layer())) {
            continue;
        }
        const int points = text.fontSize > 0 ? text.fontSize : kDefaultFontSize;
        quads_.clear();
        LayoutText(font, text.text,
                   {text.characterSize * static_cast<float>(points), Rect{}, text.anchor,
                    LinesOf(text.alignment), 0.0f},
                   quads_);
        const glm::mat4& model = text.transform()->localToWorldMatrix();
        const auto place = [&model](float x, float y) {
            return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f));
        };
        for (const TextQuad& quad : quads_) {
            batch.AddGlyph({place(quad.min.x, quad.min.y), place(quad.max.x, quad.min.y),
                            place(quad.max.x, quad.max.y), place(quad.min.x, quad.max.y)},
                           quad.uvMin, quad.uvMax, label.color);
        }
    }
    batch.Flush(camera.ProjectionMatrix() * camera.ViewMatrix());
}

}  // namespace engine::gl
