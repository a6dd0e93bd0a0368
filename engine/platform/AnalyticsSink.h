#pragma once

#include "engine/platform/AnalyticsEvent.h"

namespace engine {

// Where analytics events go. Recording never fails for the caller: a sink reports its own
// errors and the game never waits for it.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    // Takes one event as it happens.
    virtual void Record(const AnalyticsEvent& event) = 0;
};

// Writes each event as a debug log line: headless runs, which keep no analytics file.
class LogAnalytics final : public AnalyticsSink {
public:
    void Record(const AnalyticsEvent& event) override;
};

}  // namespace engine
