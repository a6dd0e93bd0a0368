/*
 * Picks single values out of answer text by searching for the quoted key and scanning on from
 * there. The first match counts, at whatever depth it stands, and escapes are not decoded.
 */
#include "game/account/AnswerScan.h"

#include <charconv>

namespace account {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::size_t FindQuotedKey(std::string_view text, std::string_view key) {
    std::string quoted = "\"";
    quoted += key;
    quoted += '"';
    return text.find(quoted);
}

}  // namespace

std::string ExtractMessage(std::string_view jsonResponse, std::string_view status) {
    const std::size_t key = FindQuotedKey(jsonResponse, status);
    if (key == std::string_view::npos) {
        return std::string(jsonResponse);
    }
    // Skips the key, its two quotation marks and the colon. In {"status":"ok"} the key is found at
    // 1, so the search starts at 1 + 6 + 3 = 10, the value's opening mark.
    const std::size_t open = jsonResponse.find('"', key + status.size() + 3);
    if (open == std::string_view::npos) {
        return std::string(jsonResponse);
    }
    const std::size_t close = jsonResponse.find('"', open + 1);
    if (close == std::string_view::npos) {
        return std::string(jsonResponse);
    }
    std::string_view value = jsonResponse.substr(open + 1, close - open - 1);
    // Strips only the front; a value of nothing but blanks and braces becomes empty.
    const std::size_t kept = value.find_first_not_of(" {}");
    return kept == std::string_view::npos ? std::string() : std::string(value.substr(kept));
}

std::string ExtractRegistrationMessage(std::string_view jsonResponse, std::string_view status) {
    std::string value = ExtractMessage(jsonResponse, status);
    // A match anywhere replaces the whole value, and case counts.
    if (value.find("email already exists") != std::string::npos) {
        return "Email already exists";
    }
    return value;
}

std::int64_t ExtractLongMessage(std::string_view jsonResponse, std::string_view status) {
    const std::size_t key = FindQuotedKey(jsonResponse, status);
    if (key == std::string_view::npos) {
        return 0;
    }
    const std::size_t colon = jsonResponse.find(':', key + status.size() + 2);
    if (colon == std::string_view::npos) {
        return 0;
    }
    std::string_view rest = jsonResponse.substr(colon + 1);
    const std::size_t start = rest.find_first_not_of(kWhiteSpace);
    if (start == std::string_view::npos) {
        return 0;
    }
    rest = rest.substr(start);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
        ++digits;
    }
    // For " 42," the scan skips one blank and converts two digits to 42. A minus sign is no digit,
    // so negative numbers give 0, as do numbers too large for 64 bits.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, value);
    (void)end;
    return error == std::errc() ? value : 0;
}

}  // namespace account
