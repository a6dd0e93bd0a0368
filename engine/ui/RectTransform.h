#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a user interface element, relative to the rectangle of its parent element
// (or of its canvas). The anchors are fractions of the parent's rectangle: where they are
// apart the element stretches with the parent, where they meet it keeps its size. The pivot
// (fractions of the element's own rectangle) is the point placed at the anchored position
// (offset from the anchors' reference point) and the point the element scales about.
//
// The x and y of each element's transform scale scale the element and everything below it
// about its pivot; rotations are not taken into account.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // The pivot's offset from the point between the anchors that the pivot selects.
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // The size beyond the distance between the anchors (the whole size for meeting anchors).
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The canvas the element belongs to: the nearest one on its object or above, reached
    // through elements only; null when there is none.
    [[nodiscard]] Canvas* canvas() const;

    // The element's rectangle in canvas units on a screen of `screenSize` pixels. The chain of
    // elements ends at the canvas, whose rectangle is the whole canvas; a chain that ends
    // without a canvas starts from an empty rectangle at the origin.
    [[nodiscard]] Rect GetWorldRect(const glm::vec2& screenSize) const;
    // The same rectangle in screen pixels.
    [[nodiscard]] Rect ScreenRect(const glm::vec2& screenSize) const;
    // The x and y scales of the element times those of the elements above it, up to the
    // canvas: how much larger the element and what it holds show than their own sizes say.
    [[nodiscard]] glm::vec2 ScaleInCanvas() const;

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }
};

}  // namespace engine
