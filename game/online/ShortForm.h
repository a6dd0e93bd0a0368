#pragma once

#include <string>
#include <string_view>

// How the home panel shows a user id or a wallet: its first four characters, "...", its last
// four. A text of fewer than four characters is shown whole.
[[nodiscard]] std::string ShortForm(std::string_view text);
