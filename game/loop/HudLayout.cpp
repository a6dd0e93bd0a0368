/*
 * Apply picks between two stored layouts by screen shape. It runs at Start and in each LateUpdate,
 * so a rotated or resized screen is followed without an event.
 */
#include "game/loop/HudLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/core/ShapeLayout.h"

void HudLayout::Apply() {
    // A square screen counts as portrait.
    const bool portrait = engine::Screen::width() <= engine::Screen::height();
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>(); canvas != nullptr) {
        // The shorter sides are matched in either shape.
        TurnReferenceToShape(*canvas, portrait);
        canvas->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    }
    if (levelNumber) {
        levelNumber->anchoredPosition = portrait ? portraitLevelNumber : landscapeLevelNumber;
    }
    if (progressBar) {
        progressBar->anchoredPosition = portrait ? portraitProgressBar : landscapeProgressBar;
    }
}
