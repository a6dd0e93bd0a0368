#pragma once

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Changes to scene objects that a screen may not have been given: each does nothing for a
// reference that is unset or whose object is gone.

// Shows `text` on `line`.
inline void SetText(const engine::Ref<engine::Text>& line, std::string text) {
    if (line) {
        line->text = std::move(text);
    }
}

// Activates or deactivates `object`.
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}
