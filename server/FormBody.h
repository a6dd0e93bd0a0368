#pragma once

#include <optional>
#include <string_view>

#include "server/Reply.h"

namespace server {

// The fields of an application/x-www-form-urlencoded body as a JSON object of strings (the
// first of repeated names wins); nothing for broken percent escapes.
[[nodiscard]] std::optional<Json> ParseFormBody(std::string_view body);

}  // namespace server
