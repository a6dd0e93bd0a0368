/*
 * Works out the screen area left visible by intersecting the rectangles of the enabled masks on an
 * object and above it.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Intersect(const Rect& rect, const Rect& area) noexcept {
    const glm::vec2 low = glm::max(rect.min(), area.min());
    // Keeping high at or above low gives disjoint rectangles zero size, not negative.
    const glm::vec2 high = glm::max(low, glm::min(rect.max(), area.max()));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<Rect> VisibleArea(const GameObject& object, const glm::vec2& screenSize) {
    std::optional<Rect> visible;
    for (const RectMask* mask : object.GetComponentsInParent<RectMask>()) {
        const auto* element = mask->GetComponent<RectTransform>();
        if (!mask->isActiveAndEnabled() || element == nullptr) {
            continue;
        }
        const Rect area = element->ScreenRect(screenSize);
        // The first mask that applies starts the area; later ones can only shrink it.
        visible = visible ? Intersect(*visible, area) : area;
    }
    return visible;
}

}  // namespace engine
