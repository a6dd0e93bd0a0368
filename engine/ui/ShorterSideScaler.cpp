/*
 * Rewrites the canvas's match value from the current screen size: 0 for 1080x1920, 1 for
 * 1920x1080, 0 for a square.
 */
#include "engine/ui/ShorterSideScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void ShorterSideScaler::Apply() {
    if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas != nullptr) {
        canvas->matchWidthOrHeight = Screen::width() <= Screen::height() ? 0.0f : 1.0f;
    }
}

}  // namespace engine
