/*
 * Uses the theme's value as an index into the objects, skipping null entries; an index past the
 * end turns them all off.
 */
#include "game/track/EnvironmentPart.h"

#include <cstddef>

void EnvironmentPart::ActiveTheme(EnvironmentTheme theme) {
    const auto shown = static_cast<std::size_t>(theme);
    for (std::size_t k = 0; k < themes.size(); ++k) {
        if (engine::GameObject* object = themes[k].get(); object != nullptr) {
            object->SetActive(k == shown);
        }
    }
}
