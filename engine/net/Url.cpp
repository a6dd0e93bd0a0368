/*
 * Reads addresses, decides which of them a request may go to, and builds the encoded text for
 * queries and form bodies. CheckUrlAllowed and LoggableUrl both work from the parts ParseUrl
 * yields, so the address that is judged and the one that is logged are read the same way. Scheme
 * and host come out in lower case, which lets later comparisons be plain string matches. Nothing
 * is kept between calls.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) {
        return std::nullopt;
    }
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    // An IPv6 host has colons of its own, so the brackets decide where it ends. For "[::1]:8080"
    // `close` is 4, the host is the three characters "::1", and the rest, ":8080", gives port
    // 8080.
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        parts.host = Lower(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return std::nullopt;
            }
            parts.port = std::string(after.substr(1));
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        // With no colon, `colon` is npos and the whole authority becomes the host.
        parts.host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            parts.port = std::string(authority.substr(colon + 1));
        }
    }
    // An empty port passes the digit test, so "host:" is accepted as if it named no port.
    if (parts.host.empty() || !std::all_of(parts.port.begin(), parts.port.end(),
                                           [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    const std::size_t pathEnd = tail.find_first_of("?#");
    const std::string_view path = tail.substr(0, pathEnd);
    parts.path.assign(path.empty() ? std::string_view("/") : path);
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") {
        return true;
    }
    // 127.0.0.0/8 written as a dotted quad.
    if (!host.starts_with("127.")) {
        return false;
    }
    int dots = 0;
    for (const char c : host) {
        if (c == '.') {
            ++dots;
        } else if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            // A name such as 127.0.0.1.example.com also starts with "127." but is not loopback;
            // its first letter rules it out.
            return false;
        }
    }
    // The short form 127.1 has one dot and is not accepted as loopback.
    return dots == 3;
}

Status CheckUrlAllowed(std::string_view url) {
    const std::optional<UrlParts> parts = ParseUrl(url);
    if (!parts) {
        return Status::Error("not an absolute address");
    }
    if (parts->scheme == "https") {
        return Status::Ok();
    }
    if (parts->scheme == "http") {
        if (IsLoopbackHost(parts->host)) {
            return Status::Ok();
        }
        return Status::Error("plain http is refused for " + parts->host + "; use https");
    }
    return Status::Error("unsupported scheme " + parts->scheme);
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (IsUnreserved(c)) {
            out += raw;
        } else {
            out += '%';
            // The high half of the byte comes first: "/" is 0x2F, giving digits 2 and 15, so
            // "%2F". The unsigned copy keeps the index within 0 to 15 for bytes from 0x80 up.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string QueryString(const QueryPairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        out += out.empty() ? '?' : '&';
        // The name goes in as it stands, so it must need no encoding; FormBody encodes names as
        // well.
        out += name;
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

std::string FormBody(const QueryPairs& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out += '&';
        }
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

std::string LoggableUrl(std::string_view url) {
    const std::optional<UrlParts> parts = ParseUrl(url);
    if (!parts) {
        // The fixed text keeps an address that could not be split, and any query in it, out of the
        // log.
        return "(bad address)";
    }
    std::string out = parts->scheme;
    out += "://";
    // ParseUrl strips the brackets of an IPv6 host. Without them the last group would read as a
    // port.
    const bool bracketed = parts->host.find(':') != std::string::npos;
    if (bracketed) {
        out += '[';
    }
    out += parts->host;
    if (bracketed) {
        out += ']';
    }
    if (!parts->port.empty()) {
        out += ':';
        out += parts->port;
    }
    out += parts->path;
    return out;
}

}  // namespace engine
