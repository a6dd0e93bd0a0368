#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Colours of the status lines: errors, success, notices, and white to clear.
inline constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Shows `text` in `colour` on a status line that may be missing.
inline void SetStatus(const engine::Ref<engine::Text>& line, std::string text,
                      const glm::vec4& colour) {
    if (line) {
        line->text = std::move(text);
        line->color = colour;
    }
}
