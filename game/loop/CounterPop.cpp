/*
 * Compares the shown text with the one seen a frame earlier and, on a change, scales the object up
 * and back. The clock is unscaled, so a pop runs on while game time is slowed or stopped.
 */
#include "game/loop/CounterPop.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

float CounterPop::ScaleAt(float elapsed) const noexcept {
    if (popTime <= 0.0f || elapsed < 0.0f || elapsed >= popTime) {
        return 1.0f;
    }
    // Squaring makes the scale fall quickly at first and settle gently: with 1.45 and 0.3 s, 0.15
    // s in gives 1 + 0.45 * 0.25 = 1.1125.
    const float rest = 1.0f - elapsed / popTime;
    return 1.0f + (popScale - 1.0f) * rest * rest;
}

const std::string* CounterPop::ShownText() const {
    if (const auto* mesh = GetComponent<engine::TextMesh>()) {
        return &mesh->text;
    }
    if (const auto* label = GetComponent<engine::Text>()) {
        return &label->text;
    }
    return nullptr;
}

void CounterPop::LateUpdate() {
    const std::string* text = ShownText();
    if (text == nullptr) {
        return;
    }
    // The first text shown is where the counter starts, not a change.
    if (seen_ && *text != last_) {
        elapsed_ = 0.0f;
    } else if (elapsed_ >= 0.0f) {
        elapsed_ += engine::Time::unscaledDeltaTime();
    }
    seen_ = true;
    last_ = *text;
    transform()->SetLocalScale(glm::vec3(ScaleAt(elapsed_)));
    // Tested after scaling, so the final step has already set the scale to 1.
    if (elapsed_ >= popTime) {
        elapsed_ = -1.0f;
    }
}
