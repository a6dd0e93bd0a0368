#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

// What the login forms read from their fields.

// The text typed into `field`; empty for a field that is unset or gone.
[[nodiscard]] inline std::string TextOf(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

// `text` without the white space around it.
[[nodiscard]] inline std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}
