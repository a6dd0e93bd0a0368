#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/fields/Status.h"

namespace engine {

// The parts of an absolute http or https address that the client decides on.
struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets for IPv6
    std::string port;    // empty when the address names none
    std::string path;    // from the first "/" up to the query, "/" when empty
};

// Splits an absolute address; nothing for anything else (relative, no host, user info).
[[nodiscard]] std::optional<UrlParts> ParseUrl(std::string_view url);

// localhost, 127.0.0.0/8 and ::1.
[[nodiscard]] bool IsLoopbackHost(std::string_view host);

// Whether a request may go to this address: https anywhere, http only to loopback.
[[nodiscard]] Status CheckUrlAllowed(std::string_view url);

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~").
[[nodiscard]] std::string PercentEncode(std::string_view text);

// "?a=1&b=2" from name/value pairs, each value percent-encoded; empty for no pairs.
using QueryPairs = std::vector<std::pair<std::string, std::string>>;
[[nodiscard]] std::string QueryString(const QueryPairs& pairs);

// application/x-www-form-urlencoded body of the fields, in order.
[[nodiscard]] std::string FormBody(const QueryPairs& fields);

// The address as it may appear in a log: scheme, host, port and path, never the query.
[[nodiscard]] std::string LoggableUrl(std::string_view url);

}  // namespace engine
