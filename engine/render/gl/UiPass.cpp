#include "engine/render/gl/UiPass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlQuadBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::gl {
namespace {

// The corners of a rectangle in the screen plane.
QuadCorners Flat(const glm::vec2& min, const glm::vec2& max) {
    return {glm::vec3(min, 0.0f), glm::vec3(max.x, min.y, 0.0f), glm::vec3(max, 0.0f),
            glm::vec3(min.x, max.y, 0.0f)};
}

}  // namespace

void UiPass::Draw(World& world, const FontAtlas& font, GlQuadBatch& batch,
                  const glm::vec2& screenSize) {
    canvases_.clear();
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            canvases_.push_back(canvas);
        }
    }
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases_) {
        AddCanvas(*canvas, font, batch, screenSize);
    }
    batch.Flush(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f));
}

void UiPass::AddCanvas(Canvas& canvas, const FontAtlas& font, GlQuadBatch& batch,
                       const glm::vec2& screenSize) {
    const float scale = canvas.ScaleFactor(screenSize);
    canvas.gameObject()->ForEachInHierarchy([&](GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            RectTransform* rect = graphic->rectTransform();
            if (!graphic->isActiveAndEnabled() || rect == nullptr || rect->canvas() != &canvas) {
                continue;
            }
            const Rect area = rect->ScreenRect(screenSize);
            glm::vec4 color = graphic->color * graphic->tint;
            color.a *= EffectiveAlpha(object);
            if (color.a <= 0.0f) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                const glm::vec2 max(area.x + area.width * image->fillAmount(),
                                    area.y + area.height);
                batch.AddSolid(Flat(area.min(), max), color);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                quads_.clear();
                LayoutText(font, text->text,
                           {static_cast<float>(text->fontSize) * scale, area, text->alignment,
                            AlignmentOf(text->alignment), area.width},
                           quads_);
                for (const TextQuad& quad : quads_) {
                    batch.AddGlyph(Flat(quad.min, quad.max), quad.uvMin, quad.uvMax, color);
                }
            }
        }
    });
}

}  // namespace engine::gl
