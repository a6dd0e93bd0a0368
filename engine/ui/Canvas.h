#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// The root of a piece of user interface drawn over the whole screen, on top of the 3D view.
// Its elements are laid out in canvas units: the canvas is scaled so that its reference
// resolution fits the screen, matching the screen's width, its height, or a blend of both.
// Canvas units have their origin at the bottom-left of the screen, y up.
class Canvas : public Behaviour {
public:
    // The screen size, in canvas units, the layout was made for.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales by the screen's width, 1 by its height, between blends the two logarithmically.
    float matchWidthOrHeight = 0.0f;
    // Canvases draw in increasing order; a later one draws over an earlier one.
    int sortingOrder = 0;

    // Screen pixels per canvas unit on a screen of `screenSize` pixels; 1 without a usable
    // reference resolution or screen size.
    [[nodiscard]] float ScaleFactor(const glm::vec2& screenSize) const;
    // The size of the canvas in canvas units: the screen divided by the scale factor.
    [[nodiscard]] glm::vec2 Size(const glm::vec2& screenSize) const;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace engine
