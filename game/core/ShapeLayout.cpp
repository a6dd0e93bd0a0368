/*
 * Rearranges a canvas for the window's shape from five parallel lists, where one index must mean
 * the same element in each. Place appends an entry to every list, Move rewrites the two positions
 * of one entry, and Apply turns the canvas reference and copies the matching entries onto the
 * elements. Apply writes absolute values, so running it every frame does not accumulate.
 */
#include "game/core/ShapeLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

glm::vec2 TurnReferenceToShape(engine::Canvas& canvas, bool portrait) {
    const glm::vec2 reference = canvas.referenceResolution;
    const float shorter = std::min(reference.x, reference.y);
    const float longer = std::max(reference.x, reference.y);
    canvas.referenceResolution = portrait ? glm::vec2{shorter, longer} : glm::vec2{longer, shorter};
    return {shorter, longer};
}

engine::RectTransform& RectOf(const engine::Component& component) {
    return RectOf(*component.gameObject());
}

engine::RectTransform& RectOf(const engine::GameObject& object) {
    return *object.GetComponent<engine::RectTransform>();
}

// Call this while the element still has its portrait values, because they are read from it here.
void ShapeLayout::Place(engine::RectTransform& element, const glm::vec2& position,
                        const glm::vec2& size) {
    elements.emplace_back(&element);
    portraitPositions.push_back(element.anchoredPosition);
    landscapePositions.push_back(position);
    portraitSizes.push_back(element.sizeDelta);
    landscapeSizes.push_back(size == glm::vec2{0.0f} ? element.sizeDelta : size);
}

bool ShapeLayout::Move(const engine::RectTransform& element, const glm::vec2& portrait,
                       const glm::vec2& landscape) {
    const std::size_t count =
        std::min({elements.size(), portraitPositions.size(), landscapePositions.size()});
    for (std::size_t i = 0; i < count; ++i) {
        if (elements[i].get() == &element) {
            portraitPositions[i] = portrait;
            landscapePositions[i] = landscape;
            Apply();
            return true;
        }
    }
    return false;
}

void ShapeLayout::Apply() {
    const glm::vec2 screen = engine::Screen::size();
    // A square window counts as portrait.
    const bool portrait = screen.x <= screen.y;
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>(); canvas != nullptr) {
        const glm::vec2 sides = TurnReferenceToShape(*canvas, portrait);
        // A landscape window narrower than the turned reference is matched by its width, so
        // the arrangement across the width stays whole.
        const bool wideEnough = screen.x * sides.x >= screen.y * sides.y;
        // 0 scales by width and 1 by height. With sides 1080 and 1920, a 1600x1000 window gives
        // 1,728,000 against 1,920,000, so it is matched by width.
        canvas->matchWidthOrHeight = portrait || !wideEnough ? 0.0f : 1.0f;
    }
    const std::size_t count =
        std::min({elements.size(), portraitPositions.size(), landscapePositions.size(),
                  portraitSizes.size(), landscapeSizes.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // An element that no longer exists is skipped, and its entries stay so that the later
        // indices still line up.
        if (!elements[i]) {
            continue;
        }
        elements[i]->anchoredPosition = portrait ? portraitPositions[i] : landscapePositions[i];
        elements[i]->sizeDelta = portrait ? portraitSizes[i] : landscapeSizes[i];
    }
}
