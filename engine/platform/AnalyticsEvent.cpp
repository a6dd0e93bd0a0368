/*
 * Builds the JSON record of an event and the UTC time text that goes into it.
 */
#include "engine/platform/AnalyticsEvent.h"

#include <ctime>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"

namespace engine {

Json AnalyticsEventJson(const AnalyticsEvent& event, std::string_view time) {
    Json record = Json::object();
    record["event"] = event.name;
    record["time"] = time;
    for (const AnalyticsParameter& parameter : event.parameters) {
        // The two fixed fields are set before the loop so that they win, and of two parameters
        // with one name the first stays.
        if (record.contains(parameter.name)) {
            log::Warning("Analytics event '{}' leaves out its parameter '{}': the name is taken",
                         event.name, parameter.name);
            continue;
        }
        record[parameter.name] = parameter.value;
    }
    return record;
}

std::string FormatUtcTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds down even before 1970, so the millisecond part stays within 0 to 999: -1 ms
    // gives second -1 and .999.
    const auto milliseconds = floor<std::chrono::milliseconds>(time);
    const auto seconds = floor<std::chrono::seconds>(milliseconds);
    const std::time_t whole = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       (milliseconds - seconds).count());
}

}  // namespace engine
