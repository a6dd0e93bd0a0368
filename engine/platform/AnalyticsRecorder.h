#pragma once

#include <vector>

#include "engine/platform/AnalyticsSink.h"

namespace engine {

// Test double: remembers every event, in order.
class AnalyticsRecorder final : public AnalyticsSink {
public:
    void Record(const AnalyticsEvent& event) override { events_.push_back(event); }

    // Events recorded, oldest first.
    [[nodiscard]] const std::vector<AnalyticsEvent>& events() const noexcept { return events_; }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
