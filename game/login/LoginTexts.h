#pragma once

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

}  // namespace login_texts
