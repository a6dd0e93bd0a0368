/*
 * Holds the helpers request handlers share: the clock, the error and time stamp shapes of the wire
 * protocol, and readers for input fields. The readers never throw on an absent or wrongly typed
 * member but return an empty value, which the handler can turn into a 400.
 */
#include "server/Reply.h"

#include <charconv>
#include <chrono>

namespace server {

Clock SystemClock() {
    return [] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
    };
}

Reply Error(int status, std::string_view message) {
    Reply reply;
    reply.status = status;
    reply.body["error"] = message;
    reply.body["msg"] = message;
    return reply;
}

Json TimeStampJson(std::int64_t unixSeconds) {
    Json stamp = Json::object();
    stamp["_seconds"] = unixSeconds;
    stamp["_nanoseconds"] = 0;
    return stamp;
}

std::string StringField(const Json& input, const char* key) {
    const auto found = input.find(key);
    return found != input.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Takes a JSON integer or its decimal text. A fraction such as 1.5, or another type, gives
// nullopt.
std::optional<std::int64_t> IntegerField(const Json& input, const char* key) {
    const auto found = input.find(key);
    if (found == input.end()) {
        return std::nullopt;
    }
    if (found->is_number_integer()) {
        return found->get<std::int64_t>();
    }
    // Form fields and queries arrive as text.
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be the number: "42" gives 42, while "42x", an empty text and one
        // too large for 64 bits give nullopt.
        if (error == std::errc() && end == text.data() + text.size()) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace server
