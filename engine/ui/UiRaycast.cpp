/*
 * Finds what a screen point hits in one pass over the world's graphics, keeping the best candidate
 * so far. The yes-or-no hit test runs the same search, so both agree on what blocks a pointer.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic* UiRaycast(World& world, const glm::vec2& screenPoint, const glm::vec2& screenSize) {
    Graphic* top = nullptr;
    int topOrder = 0;
    // In frame order, which is draw order within a sorting order.
    for (Graphic* graphic : world.FindObjectsOfType<Graphic>()) {
        if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget) {
            continue;
        }
        const RectTransform* element = graphic->rectTransform();
        const Canvas* canvas = element != nullptr ? element->canvas() : nullptr;
        if (canvas == nullptr || !canvas->isActiveAndEnabled()) {
            continue;
        }
        // Only a strictly lower order loses, so on a tie the later graphic replaces the earlier:
        // orders 0, 5, 5, 2 leave the third one on top.
        if (top != nullptr && canvas->sortingOrder < topOrder) {
            continue;
        }
        // The element can't be null here, since a null element gives a null canvas, which was
        // skipped above.
        if (!GroupsBlockRaycasts(*graphic->gameObject()) ||
            !element->ScreenRect(screenSize).Contains(screenPoint)) {
            continue;
        }
        if (const std::optional<Rect> visible = VisibleArea(*graphic->gameObject(), screenSize);
            visible && !visible->Contains(screenPoint)) {
            continue;
        }
        top = graphic;
        topOrder = canvas->sortingOrder;
    }
    return top;
}

bool UiHitTest(World& world, const glm::vec2& screenPoint, const glm::vec2& screenSize) {
    return UiRaycast(world, screenPoint, screenSize) != nullptr;
}

}  // namespace engine
