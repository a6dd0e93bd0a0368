#pragma once

#include <cstddef>
#include <string_view>

namespace login_texts {

// The identifier field's placeholder for each login kind.
[[nodiscard]] constexpr std::string_view Placeholder(int kind) {
    switch (kind) {
        case 1:
            return "Enter your UID ..";
        case 2:
            return "Enter your Wallet 0x..";
        default:
            return "Enter your email@..";
    }
}

// Shown when a request failed without any answer to quote.
inline constexpr std::string_view kNoAnswer = "No answer from the server. Please try again.";

// Longest part of a server's answer shown on a status line: an answer that is a whole page
// (an error page of a proxy) would otherwise cover the screen.
inline constexpr std::size_t kShownAnswerCharacters = 160;

}  // namespace login_texts
