#include "game/look/ShorterSideScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

void ShorterSideScaler::Apply() {
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>(); canvas != nullptr) {
        canvas->matchWidthOrHeight =
            engine::Screen::width() <= engine::Screen::height() ? 0.0f : 1.0f;
    }
}
