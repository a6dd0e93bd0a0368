#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

// The wall clock the login lock reads, in the device's local time. A world reads the system
// clock until a test installs its own.
class LoginClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    // An empty source goes back to the system clock.
    static void Install(engine::World& world, Source source);
    [[nodiscard]] static TimePoint Now();

    // The lock's end as stored: local date and time, "YYYY-MM-DD HH:MM:SS".
    [[nodiscard]] static std::string FormatDateTime(TimePoint time);
    // Reads back what FormatDateTime wrote; nothing for any other text.
    [[nodiscard]] static std::optional<TimePoint> ParseDateTime(std::string_view text);
    // Local hour and minute, "HH:mm".
    [[nodiscard]] static std::string FormatHourMinute(TimePoint time);
};
