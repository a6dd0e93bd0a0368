/*
 * Copies the marker's x to the fill's width each frame, with zero as the floor.
 */
#include "game/loop/ProgressFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void ProgressFill::LateUpdate() {
    auto* fill = GetComponent<engine::RectTransform>();
    if (fill == nullptr || !marker) {
        return;
    }
    fill->sizeDelta.x = std::max(marker->anchoredPosition.x, 0.0f);
}
