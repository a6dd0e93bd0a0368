/*
 * Supplies the current time in whole seconds and formats times as text. Now asks the source
 * installed in the current world, if there is one, and the system clock otherwise, so code that
 * reads the time through it follows a replaced clock. The text functions share Broken, which
 * splits a time into calendar parts in UTC or in the device's local zone.
 */
#include "game/online/UtcClock.h"

#include <ctime>
#include <fmt/format.h>

#include "engine/core/World.h"

namespace {

struct ClockStatics {
    UtcClock::Source source;
};

// Uses the _r variants, which write into the caller's own struct instead of a shared static
// buffer.
std::tm Broken(UtcClock::TimePoint time, bool local) {
    const auto seconds = static_cast<std::time_t>(time.time_since_epoch().count());
    std::tm parts{};
    if (local) {
        localtime_r(&seconds, &parts);
    } else {
        gmtime_r(&seconds, &parts);
    }
    return parts;
}

}  // namespace

void UtcClock::Install(engine::World& world, Source source) {
    world.Statics<ClockStatics>().source = std::move(source);
}

UtcClock::TimePoint UtcClock::Now() {
    // Needs a current world even when no source was installed.
    const Source& source = engine::World::Require().Statics<ClockStatics>().source;
    return source ? source()
                  : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

UtcClock::TimePoint UtcClock::MinimumDate() {
    using namespace std::chrono;
    // Lies long before 1970, so its count of seconds is negative.
    return sys_days{year{1} / January / 1};
}

UtcClock::TimePoint UtcClock::StartOfDay(TimePoint time) {
    // Midnight in UTC, not local time: 17:20 UTC gives 00:00 of the same UTC day. Rounding down
    // keeps this true before 1970 as well.
    return std::chrono::floor<std::chrono::days>(time);
}

std::string UtcClock::TimeOfDayText(TimePoint time) {
    const std::tm utc = Broken(time, false);
    return fmt::format("{:02}:{:02}:{:02} UTC", utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::string UtcClock::DateText(TimePoint time) {
    const std::tm utc = Broken(time, false);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024-03.
    return fmt::format("{:04}-{:02}-{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

std::string UtcClock::LocalDateText(TimePoint time) {
    const std::tm local = Broken(time, true);
    return fmt::format("{:02}-{:02}-{:04}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

std::string UtcClock::LocalDateTimeText(TimePoint time) {
    const std::tm local = Broken(time, true);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday,
                       local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

std::string UtcClock::SpanText(std::chrono::seconds span) {
    // A span that has already run out shows as 00:00:00 rather than with minus signs.
    const long long total = span.count() > 0 ? span.count() : 0;
    // Hours are not wrapped into days: 93784 seconds give 26:03:04.
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}
