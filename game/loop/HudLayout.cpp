#include "game/loop/HudLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

void HudLayout::Apply() {
    const bool portrait = engine::Screen::width() <= engine::Screen::height();
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>(); canvas != nullptr) {
        // The reference keeps its portrait shape upright and is turned on its side in a
        // landscape window, so the shorter sides are matched either way.
        const glm::vec2 reference = canvas->referenceResolution;
        const float shorter = std::min(reference.x, reference.y);
        const float longer = std::max(reference.x, reference.y);
        canvas->referenceResolution =
            portrait ? glm::vec2{shorter, longer} : glm::vec2{longer, shorter};
        canvas->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    }
    if (levelNumber) {
        levelNumber->anchoredPosition = portrait ? portraitLevelNumber : landscapeLevelNumber;
    }
    if (progressBar) {
        progressBar->anchoredPosition = portrait ? portraitProgressBar : landscapeProgressBar;
    }
}
