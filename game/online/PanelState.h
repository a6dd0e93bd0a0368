#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Showing and hiding the panels of the online screens, any of which may be missing.
namespace panel {

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

[[nodiscard]] inline bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace panel
