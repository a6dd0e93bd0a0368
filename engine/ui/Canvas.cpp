/*
 * Derives the canvas scale from the screen and reference sizes, and the canvas size from that
 * scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactor(const glm::vec2& screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Width ratio 2 and height ratio 0.5 have logs 1 and -1; match 0.5 gives 0, so the scale is 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::Size(const glm::vec2& screenSize) const {
    return screenSize / ScaleFactor(screenSize);
}

}  // namespace engine
