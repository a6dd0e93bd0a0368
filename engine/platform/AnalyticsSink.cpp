/*
 * Stamps each event with the current time and logs it in the JSON form that AnalyticsFile writes.
 */
#include "engine/platform/AnalyticsSink.h"

#include <chrono>

#include "engine/core/Log.h"

namespace engine {

void LogAnalytics::Record(const AnalyticsEvent& event) {
    log::Debug("Analytics event: {}", DumpCompact(AnalyticsEventJson(
                                          event, FormatUtcTime(std::chrono::system_clock::now()))));
}

}  // namespace engine
