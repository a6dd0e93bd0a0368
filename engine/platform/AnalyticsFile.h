#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/DataDirectoryPaths.h"

namespace engine {

// Appends each event to "analytics.jsonl" in a folder, one compact JSON object per line
// (see AnalyticsEventJson), stamped with the time it was recorded. The file is opened like
// the other data files: missing folders are made 0700, the file is the user's alone (0600, a
// wider mode is narrowed) and a link under its name is refused, not followed. A failed write is
// logged (as an error the first time, then quietly until a write works again) and the event is
// lost.
class AnalyticsFile final : public AnalyticsSink {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit AnalyticsFile(std::filesystem::path folder = DefaultDataFolder(),
                           Clock now = &std::chrono::system_clock::now);

    void Record(const AnalyticsEvent& event) override;

    // The file events are appended to; empty when there is no folder.
    [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }

private:
    void Report(const AnalyticsEvent& event, std::string_view reason);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Clock now_;
    bool failing_ = false;
};

}  // namespace engine
