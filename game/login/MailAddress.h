#pragma once

#include <optional>
#include <string>
#include <string_view>

// One mailbox of the Internet Message Format: a bare address ("runner@example.com") or one
// with a display name in angle brackets ("Runner <runner@example.com>"), with comments and
// folding white space wherever the format allows them. Local parts may be dot-atoms or quoted
// strings, domains dot-atoms or literals in brackets ("[192.0.2.1]"); UTF-8 beyond ASCII is
// taken as ordinary text. Obsolete forms and groups are refused.
struct MailAddress {
    // The display name, words joined by one blank, quotes and escapes removed; often empty.
    std::string displayName;
    // local-part "@" domain as written, without comments and white space around their parts.
    std::string address;
};

// The mailbox `text` holds, or nothing when it is not one.
[[nodiscard]] std::optional<MailAddress> ParseMailAddress(std::string_view text);
