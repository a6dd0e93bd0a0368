#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The elements from `element` up to, not including, the canvas, and the canvas the chain
// ends at (null when it ends at an object without a rect transform, or at a root).
struct Chain {
    std::vector<const RectTransform*> elements;
    Canvas* canvas = nullptr;
};

Chain ChainOf(const RectTransform& element) {
    Chain chain;
    for (const GameObject* at = element.gameObject(); at != nullptr;) {
        if ((chain.canvas = at->GetComponent<Canvas>()) != nullptr) {
            break;
        }
        const auto* link = at->GetComponent<RectTransform>();
        if (link == nullptr) {
            break;
        }
        chain.elements.push_back(link);
        const Transform* parent = at->transform()->parent();
        at = parent != nullptr ? parent->gameObject() : nullptr;
    }
    return chain;
}

Rect CanvasUnitsRect(const Chain& chain, const glm::vec2& screenSize) {
    // Walking down: the parent's rectangle in its own units, and the map from those units to
    // canvas units (canvas = origin + scale * local).
    Rect parentRect;
    if (chain.canvas != nullptr) {
        const glm::vec2 size = chain.canvas->Size(screenSize);
        parentRect = {0.0f, 0.0f, size.x, size.y};
    }
    glm::vec2 origin(0.0f);
    glm::vec2 scale(1.0f);
    for (auto element = chain.elements.rbegin(); element != chain.elements.rend(); ++element) {
        const RectTransform& at = **element;
        const glm::vec2 low = parentRect.min() + parentRect.size() * at.anchorMin;
        const glm::vec2 high = parentRect.min() + parentRect.size() * at.anchorMax;
        const glm::vec2 size = high - low + at.sizeDelta;
        const glm::vec2 pivotPoint = low + (high - low) * at.pivot + at.anchoredPosition;
        origin += scale * pivotPoint;
        const glm::vec3& ownScale = at.transform()->localScale();
        scale *= glm::vec2(ownScale.x, ownScale.y);
        // The element's own units have their origin at its pivot.
        const glm::vec2 corner = -at.pivot * size;
        parentRect = {corner.x, corner.y, size.x, size.y};
    }
    return Rect::MinMax(origin + scale * parentRect.min(), origin + scale * parentRect.max());
}

}  // namespace

Canvas* RectTransform::canvas() const {
    return ChainOf(*this).canvas;
}

Rect RectTransform::GetWorldRect(const glm::vec2& screenSize) const {
    return CanvasUnitsRect(ChainOf(*this), screenSize);
}

glm::vec2 RectTransform::ScaleInCanvas() const {
    glm::vec2 scale(1.0f);
    for (const RectTransform* element : ChainOf(*this).elements) {
        const glm::vec3& own = element->transform()->localScale();
        scale *= glm::vec2(own.x, own.y);
    }
    return scale;
}

Rect RectTransform::ScreenRect(const glm::vec2& screenSize) const {
    const Chain chain = ChainOf(*this);
    const float factor = chain.canvas != nullptr ? chain.canvas->ScaleFactor(screenSize) : 1.0f;
    const Rect units = CanvasUnitsRect(chain, screenSize);
    return {units.x * factor, units.y * factor, units.width * factor, units.height * factor};
}

}  // namespace engine
