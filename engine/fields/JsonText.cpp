#include "engine/fields/JsonText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

// Thrown from the parser callback to stop a document that nests too deep.
struct TooDeep {};

}  // namespace

Status ParseJson(std::string_view text, Json& out, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return Status::Error("JSON document of " + std::to_string(text.size()) +
                             " bytes exceeds the limit of " + std::to_string(limits.maxBytes));
    }
    // The callback's depth counts the containers opened above the current event.
    const int maxDepth = limits.maxDepth;
    Json::parser_callback_t guard = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth + 1 > maxDepth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/true,
                          /*ignore_comments=*/false);
    } catch (const TooDeep&) {
        out = Json();
        return Status::Error("JSON document nests deeper than " + std::to_string(maxDepth) +
                             " levels");
    } catch (const Json::exception& error) {
        out = Json();
        return Status::Error(std::string("not JSON: ") + error.what());
    }
    return Status::Ok();
}

std::string DumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpPretty(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json ShortestFloat(float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN; the standard utility writes them as null.
        return Json();
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) {
        return Json(static_cast<double>(value));
    }
    // The double nearest to the shortest decimal form prints back as that same form.
    double nearest = 0.0;
    std::from_chars(buffer, end, nearest);
    return Json(nearest);
}

}  // namespace engine
