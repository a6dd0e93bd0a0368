/*
 * Moves each listed scroll view by one step per arrow key press, skipping references that are not
 * set.
 */
#include "game/screens/KeyboardScroll.h"

#include <algorithm>

#include "engine/input/Input.h"

void KeyboardScroll::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Up)) {
        ScrollUp();
    } else if (engine::Input::GetKeyDown(engine::Key::Down)) {
        ScrollDown();
    }
}

void KeyboardScroll::ScrollUp() {
    ScrollBy(scrollSpeed);
}

void KeyboardScroll::ScrollDown() {
    ScrollBy(-scrollSpeed);
}

void KeyboardScroll::ScrollBy(float step) {
    for (const auto& view : scrollRect) {
        if (view) {
            // Clamping keeps the position in range: at 0.95 a step of 0.1 stops at 1.
            view->SetVerticalNormalizedPosition(
                std::clamp(view->verticalNormalizedPosition() + step, 0.0f, 1.0f));
        }
    }
}
