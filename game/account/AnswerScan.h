#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace account {

// Text scans that pick one value out of an answer without parsing it.

// The string value of key `status`: the text between the first quotation mark found from
// just past the key's colon and the next one, without leading blanks and braces. The whole
// answer when the key or either mark is missing. Meant for string values: after a number,
// boolean or null it finds the name of the next key.
[[nodiscard]] std::string ExtractMessage(std::string_view jsonResponse, std::string_view status);

// The registration screen's copy: also turns "email already exists" into "Email already exists".
[[nodiscard]] std::string ExtractRegistrationMessage(std::string_view jsonResponse,
                                                     std::string_view status);

// The run of decimal digits after the key's colon (white space skipped) as a number; 0 when
// the key or the colon is missing or no digit follows.
[[nodiscard]] std::int64_t ExtractLongMessage(std::string_view jsonResponse,
                                              std::string_view status);

}  // namespace account
