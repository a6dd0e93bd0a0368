#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/JsonText.h"

namespace engine {

// A string parameter of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::string value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// A named custom event with up to two string parameters.
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// The record of one event: {"event": name, "time": time, then each parameter by name}.
// A parameter named "event" or "time", or named like an earlier one, would overwrite a
// field; it is left out, with a warning.
[[nodiscard]] Json AnalyticsEventJson(const AnalyticsEvent& event, std::string_view time);

// ISO-8601 in UTC with milliseconds: "2026-12-23T04:55:21.123Z".
[[nodiscard]] std::string FormatUtcTime(std::chrono::system_clock::time_point time);

}  // namespace engine
