/*
 * Abbreviates a text to its two ends, so "0x12345678" becomes "0x12...5678".
 */
#include "game/online/ShortForm.h"

#include <fmt/format.h>

std::string ShortForm(std::string_view text) {
    constexpr std::size_t kKept = 4;
    // Also keeps the subtraction below from wrapping around for shorter texts.
    if (text.size() < kKept) {
        return std::string(text);
    }
    return fmt::format("{}...{}", text.substr(0, kKept), text.substr(text.size() - kKept));
}
