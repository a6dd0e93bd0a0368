/*
 * Cuts a body at each '&', splits each piece at its first '=' and passes both halves through
 * Decode, which undoes '+' and percent escapes with the help of HexValue. Splitting comes before
 * decoding, so an escaped '&' or '=' stays inside its name or value. A single bad escape in any
 * piece rejects the whole body.
 */
#include "server/FormBody.h"

#include <string>

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: for "%4" at i = 0, i + 2 equals the size of 2
            // and the escape is refused.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::optional<Json> ParseFormBody(std::string_view body) {
    Json fields = Json::object();
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        const std::optional<std::string> name = Decode(pair.substr(0, equals));
        // A piece without '=' counts as a name with an empty value.
        const std::optional<std::string> value =
            Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        if (!fields.contains(*name)) {
            fields[*name] = *value;
        }
    }
    return fields;
}

}  // namespace server
