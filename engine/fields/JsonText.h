#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/fields/Status.h"

namespace engine {

// JSON value that keeps the order in which keys were written.
using Json = nlohmann::ordered_json;

// Bounds applied to every document that comes from outside the process.
struct JsonLimits {
    // Deepest accepted nesting of objects and arrays; the top-level container is depth 1.
    int maxDepth = 64;
    // Largest accepted document, in bytes.
    std::size_t maxBytes = 16u * 1024u * 1024u;
};

// Parses untrusted text. Text that is not JSON, nests deeper than the limit or is larger
// than the limit is refused with a message; nothing throws.
Status ParseJson(std::string_view text, Json& out, const JsonLimits& limits = {});

// Compact text of a value (no white space). Invalid UTF-8 in strings is replaced, not thrown.
std::string DumpCompact(const Json& value);

// Rounds a JSON number to the nearest float. Numbers beyond the float range (after rounding)
// become the largest float of their sign, and the answer is false.
bool NarrowToFloat(double value, float& out) noexcept;

// Number value of a single-precision float written in its shortest round-trip form:
// 1.0f / 3 is written as 0.33333334, not as the double 0.3333333432674408.
Json ShortestFloat(float value);

}  // namespace engine
