#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine {
class World;
}

// The wall clock of the home panel and the premium pass. The daily reward counts UTC
// calendar days; the dates shown to the player are in the device's local time. A world reads
// the system clock until a test installs its own.
class UtcClock {
public:
    // Whole seconds, so that the minimum date (year 1) is in range.
    using TimePoint = std::chrono::sys_seconds;
    using Source = std::function<TimePoint()>;

    // An empty source goes back to the system clock.
    static void Install(engine::World& world, Source source);
    [[nodiscard]] static TimePoint Now();

    // 0001-01-01 00:00:00 UTC: the claim time of a user who never claimed.
    [[nodiscard]] static TimePoint MinimumDate();
    // 00:00:00 UTC of the day `time` falls on.
    [[nodiscard]] static TimePoint StartOfDay(TimePoint time);

    // "HH:mm:ss" + " UTC".
    [[nodiscard]] static std::string TimeOfDayText(TimePoint time);
    // "yyyy-MM-dd", the UTC date.
    [[nodiscard]] static std::string DateText(TimePoint time);
    // "MM-dd-yyyy" of the local date.
    [[nodiscard]] static std::string LocalDateText(TimePoint time);
    // "MM/dd/yyyy HH:mm:ss" of the local date and time.
    [[nodiscard]] static std::string LocalDateTimeText(TimePoint time);
    // A span as "HH:mm:ss", each part two digits; a negative span shows as 00:00:00.
    [[nodiscard]] static std::string SpanText(std::chrono::seconds span);
};
