#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fields/JsonText.h"

namespace server {

using Json = engine::Json;

// Unix seconds now; tests pass their own.
using Clock = std::function<std::int64_t()>;
[[nodiscard]] Clock SystemClock();

// An answer: HTTP status and JSON body.
struct Reply {
    int status = 200;
    Json body = Json::object();
};

// An error answer: the message under "error" and "msg", which the game's scans read.
[[nodiscard]] Reply Error(int status, std::string_view message);

// A time stamp object of the wire protocol.
[[nodiscard]] Json TimeStampJson(std::int64_t unixSeconds);

// Who sent a request, as the server saw it.
struct Caller {
    // Peer address of the connection (not a value from the body).
    std::string address;
    // "http://host:port" under which this server was reached, for addresses it hands out.
    std::string origin;
};

// Reading request values: a string member (absent or another type: empty), an integer member.
[[nodiscard]] std::string StringField(const Json& input, const char* key);
[[nodiscard]] std::optional<std::int64_t> IntegerField(const Json& input, const char* key);

}  // namespace server
