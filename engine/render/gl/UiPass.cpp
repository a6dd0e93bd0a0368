/*
 * Turns the canvases of a world into textured rectangles and glyphs, queued in one batch and
 * flushed once at the end, so later additions show over earlier ones. For a graphic, its colour,
 * scale and clip rectangle are settled first and then handed to the image or the text path. Text
 * is laid out into shared glyph and caret buffers, which the selection, shadow, glyph and caret
 * steps then read, so those steps work only after the layout and before the next text replaces it.
 * Clipping is done here on the corners of the quads.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <array>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlQuadBatch.h"
#include "engine/render/gl/GlSpriteTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffect.h"

namespace engine::gl {
namespace {

// The corners of a rectangle in the screen plane.
QuadCorners Flat(const glm::vec2& min, const glm::vec2& max) {
    // Counter-clockwise from the lower left, as y grows upwards in the projection that Draw uses.
    return {glm::vec3(min, 0.0f), glm::vec3(max.x, min.y, 0.0f), glm::vec3(max, 0.0f),
            glm::vec3(min.x, max.y, 0.0f)};
}

// Cuts a quad and its texture coordinates to `clip`; false when nothing is left.
bool Clip(glm::vec2& min, glm::vec2& max, glm::vec2& uvMin, glm::vec2& uvMax,
          const std::optional<Rect>& clip) {
    if (!clip) {
        return true;
    }
    const glm::vec2 low = glm::max(min, clip->min());
    const glm::vec2 high = glm::min(max, clip->max());
    // Nothing is left also when the quad itself has no width or height, so the divisions by size
    // below never meet a zero.
    if (high.x <= low.x || high.y <= low.y) {
        return false;
    }
    const glm::vec2 size = max - min;
    const glm::vec2 uvSize = uvMax - uvMin;
    // The texture range shrinks in proportion to the quad. With x from 0 to 100, u from 0 to 1 and
    // a clip from 25 to 75, u becomes 0.25 to 0.75. A range that runs backwards, as v does for
    // images, works the same because uvSize is then negative.
    const glm::vec2 newUvMin = uvMin + uvSize * (low - min) / size;
    const glm::vec2 newUvMax = uvMin + uvSize * (high - min) / size;
    min = low;
    max = high;
    uvMin = newUvMin;
    uvMax = newUvMax;
    return true;
}

// Scales laid-out glyphs and caret stops by `scale` about `corner`.
void ScaleAbout(const glm::vec2& corner, const glm::vec2& scale, std::vector<TextQuad>& quads,
                std::vector<CaretStop>& stops) {
    for (TextQuad& quad : quads) {
        quad.min = corner + (quad.min - corner) * scale;
        quad.max = corner + (quad.max - corner) * scale;
    }
    for (CaretStop& stop : stops) {
        stop.x = corner.x + (stop.x - corner.x) * scale.x;
        stop.top = corner.y + (stop.top - corner.y) * scale.y;
        stop.bottom = corner.y + (stop.bottom - corner.y) * scale.y;
    }
}

}  // namespace

void UiPass::Draw(World& world, const FontAtlas& font, GlQuadBatch& batch,
                  GlSpriteTextures& sprites, const glm::vec2& screenSize) {
    canvases_.clear();
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            canvases_.push_back(canvas);
        }
    }
    // The sort must be stable, or canvases of equal order could swap places and change which one
    // covers the other.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases_) {
        AddCanvas(*canvas, font, batch, sprites, screenSize);
    }
    // Maps pixels straight to the screen with the origin at the lower left; the quads lie at z 0,
    // inside the -1 to 1 depth range.
    batch.Flush(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f));
}

void UiPass::AddCanvas(Canvas& canvas, const FontAtlas& font, GlQuadBatch& batch,
                       GlSpriteTextures& sprites, const glm::vec2& screenSize) {
    const float scale = canvas.ScaleFactor(screenSize);
    canvas.gameObject()->ForEachInHierarchy([&](GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            RectTransform* rect = graphic->rectTransform();
            // A graphic whose rectangle belongs to another canvas, such as one nested below this
            // one, is skipped here; otherwise it would be drawn with the wrong scale and order.
            if (!graphic->isActiveAndEnabled() || rect == nullptr || rect->canvas() != &canvas) {
                continue;
            }
            glm::vec4 color = graphic->color * graphic->tint;
            color.a *= EffectiveAlpha(object);
            if (color.a <= 0.0f) {
                continue;
            }
            // Target keeps references to the batch and the screen size, so it must not outlive
            // this call.
            const Target target{batch, screenSize, scale, rect->ScaleInCanvas(),
                                VisibleArea(object, screenSize)};
            const Rect area = rect->ScreenRect(screenSize);
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                AddImage(*image, area, color, sprites, target);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                AddText(*text, area, color, font, target);
            }
        }
    });
}

void UiPass::AddImage(const Image& image, const Rect& area, const glm::vec4& color,
                      GlSpriteTextures& sprites, const Target& target) {
    const float fill = image.fillAmount();
    UiRect part;
    part.min = area.min();
    // The quad and its u range are cut by the same fraction, so the sprite is uncovered rather
    // than squeezed: a 200 pixel image filled to 0.25 is 50 pixels wide and shows u from 0 to
    // 0.25.
    part.max = {area.x + area.width * fill, area.y + area.height};
    // Sprites keep their top row first: v runs from 1 at the bottom to 0 at the top.
    part.uvMin = {0.0f, 1.0f};
    part.uvMax = {fill, 0.0f};
    if (!Clip(part.min, part.max, part.uvMin, part.uvMax, target.clip)) {
        return;
    }
    part.color = color;
    part.texture = image.sprite ? sprites.Get(image.sprite) : 0;
    // A rounded bar keeps its rounded end as it fills.
    part.shape = Rect::MinMax(area.min(), {area.x + area.width * fill, area.y + area.height});
    // Rounded as the element is scaled, by the lesser of its two scales.
    const glm::vec2 grow = glm::abs(target.elementScale);
    // A radius of 8 at canvas scale 2 and element scale (1.5, -1) gives 8 * 2 * 1 = 16 pixels; the
    // absolute value keeps a mirrored element from getting a negative radius.
    part.cornerRadius = image.cornerRadius * target.scale * std::min(grow.x, grow.y);
    target.batch.AddRect(part);
}

void UiPass::AddText(const Text& text, const Rect& area, const glm::vec4& color,
                     const FontAtlas& font, const Target& target) {
    // The text of a text field stays on one line, inside the field, with its caret.
    const auto* field = text.gameObject()->GetComponentInParent<InputField>();
    // Other texts below a field, for example a hint, are drawn as ordinary wrapped text; only the
    // field's own text component gets its caret and selection.
    if (field != nullptr && field->textComponent.get() != &text) {
        field = nullptr;
    }
    // A copy, so that narrowing the clip to the field affects this text alone.
    Target own = target;
    if (field != nullptr) {
        if (const auto* box = field->GetComponent<RectTransform>()) {
            // Inside the field and the text's own rectangle (the field's padding).
            const Rect visible = Intersect(box->ScreenRect(target.screenSize), area);
            own.clip = target.clip ? Intersect(*target.clip, visible) : visible;
        }
    }
    quads_.clear();
    stops_.clear();
    // Laid out in the element's own size, then scaled with it (a mirrored element keeps its
    // text readable).
    const glm::vec2 grow = glm::abs(target.elementScale);
    // An element scaled to nothing shows no text, and its scale could not divide the box below.
    if (grow.x <= 0.0f || grow.y <= 0.0f) {
        return;
    }
    // The box is divided by the element scale and the result multiplied by it again in ScaleAbout.
    // For an area 200 wide at scale 2, lines wrap at 100 and are then stretched to 200, so scaling
    // an element does not move its line breaks.
    const Rect box{area.x, area.y, area.width / grow.x, area.height / grow.y};
    LayoutText(font, text.text,
               {static_cast<float>(text.fontSize) * target.scale, box, text.alignment,
                AlignmentOf(text.alignment), field != nullptr ? 0.0f : box.width,
                text.fontStyle == FontStyle::Bold},
               quads_, field != nullptr ? &stops_ : nullptr);
    ScaleAbout(area.min(), grow, quads_, stops_);
    // Queued before the glyphs so that the highlight lies behind them.
    if (field != nullptr && field->isFocused()) {
        AddSelection(*field, own);
    }
    for (const Shadow* effect : text.gameObject()->GetComponents<Shadow>()) {
        if (!effect->isActiveAndEnabled()) {
            continue;
        }
        glm::vec4 effectColor = effect->effectColor;
        // A shadow fades with its text: an effect alpha of 0.5 under a text alpha of 0.5 is drawn
        // at 0.25.
        effectColor.a *= color.a;
        for (const glm::vec2& offset : EffectOffsets(*effect)) {
            // Offsets go from canvas units to pixels: 2 units at canvas scale 1.5 and element
            // scale 2 are 6 pixels.
            AddGlyphs(offset * target.scale * grow, effectColor, own);
        }
    }
    AddGlyphs(glm::vec2(0.0f), color, own);
    if (field != nullptr && field->caretVisible()) {
        AddCaret(*field, static_cast<float>(text.fontSize) * target.scale * grow.x, own);
    }
}

void UiPass::AddSelection(const InputField& field, const Target& target) const {
    // The anchor may lie on either side of the caret, depending on which way the selection was
    // made.
    const std::size_t from = std::min(field.selectionAnchorPosition(), field.caretPosition());
    const std::size_t to = std::max(field.selectionAnchorPosition(), field.caretPosition());
    // Positions index the caret stops directly. As from is smaller than to, checking to covers
    // both.
    if (from == to || to >= stops_.size()) {
        return;
    }
    UiRect selection;
    selection.min = {stops_[from].x, stops_[from].bottom};
    selection.max = {stops_[to].x, stops_[from].top};
    if (Clip(selection.min, selection.max, selection.uvMin, selection.uvMax, target.clip)) {
        selection.color = field.selectionColor;
        selection.shape = Rect::MinMax(selection.min, selection.max);
        target.batch.AddRect(selection);
    }
}

void UiPass::AddCaret(const InputField& field, float size, const Target& target) const {
    if (field.caretPosition() >= stops_.size()) {
        return;
    }
    const CaretStop& stop = stops_[field.caretPosition()];
    // Seven hundredths of the text size, but at least one pixel: size 40 gives 2.8, while size 10
    // would give 0.7 and is raised to 1.
    const float width = std::max(1.0f, size * 0.07f);
    UiRect caret;
    caret.min = {stop.x - width * 0.5f, stop.bottom};
    caret.max = {stop.x + width * 0.5f, stop.top};
    if (Clip(caret.min, caret.max, caret.uvMin, caret.uvMax, target.clip)) {
        caret.color = field.caretColor;
        caret.shape = Rect::MinMax(caret.min, caret.max);
        target.batch.AddRect(caret);
    }
}

// Queues the current layout once, moved by offset. AddText calls it for each effect offset and
// last for the text itself, so the one layout serves them all and must stay unchanged here.
void UiPass::AddGlyphs(const glm::vec2& offset, const glm::vec4& color,
                       const Target& target) const {
    for (const TextQuad& quad : quads_) {
        glm::vec2 min = quad.min + offset;
        glm::vec2 max = quad.max + offset;
        glm::vec2 uvMin = quad.uvMin;
        glm::vec2 uvMax = quad.uvMax;
        if (Clip(min, max, uvMin, uvMax, target.clip)) {
            target.batch.AddGlyph(Flat(min, max), uvMin, uvMax, color);
        }
    }
}

}  // namespace engine::gl
