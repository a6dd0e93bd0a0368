/*
 * Turns each LogEvent call into one AnalyticsEvent and passes it to the sink in the current
 * world's statics. The three overloads go through Record, so the name check there covers them.
 */
#include "engine/platform/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct AnalyticsStatics {
    std::unique_ptr<AnalyticsSink> sink = std::make_unique<LogAnalytics>();
};

}  // namespace

// A null sink becomes a LogAnalytics, so Record can use the sink without a check.
void AnalyticsLog::InstallSink(World& world, std::unique_ptr<AnalyticsSink> sink) {
    world.Statics<AnalyticsStatics>().sink =
        sink ? std::move(sink) : std::make_unique<LogAnalytics>();
}

void AnalyticsLog::LogEvent(std::string name) {
    Record({std::move(name), {}});
}

void AnalyticsLog::LogEvent(std::string name, std::string parameter, std::string value) {
    Record({std::move(name), {{std::move(parameter), std::move(value)}}});
}

void AnalyticsLog::LogEvent(std::string name, std::string parameter1, std::string value1,
                            std::string parameter2, std::string value2) {
    Record(
        {std::move(name),
         {{std::move(parameter1), std::move(value1)}, {std::move(parameter2), std::move(value2)}}});
}

void AnalyticsLog::Record(AnalyticsEvent event) {
    // Only the event's name is checked; empty parameter names and values pass through.
    if (event.name.empty()) {
        log::Warning("An analytics event needs a name; the event is not recorded");
        return;
    }
    World::Require().Statics<AnalyticsStatics>().sink->Record(event);
}

}  // namespace engine
