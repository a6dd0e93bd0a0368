/*
 * Supplies the current time and its text forms for the login lock. Formatting and parsing both go
 * through the device's local zone, so a stored text names the same moment only while that zone
 * stays the same.
 */
#include "game/login/LoginClock.h"

#include <ctime>
#include <fmt/format.h>

#include "engine/core/World.h"

namespace {

struct ClockStatics {
    LoginClock::Source source;
};

std::tm LocalTime(LoginClock::TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

void LoginClock::Install(engine::World& world, Source source) {
    world.Statics<ClockStatics>().source = std::move(source);
}

LoginClock::TimePoint LoginClock::Now() {
    const Source& source = engine::World::Require().Statics<ClockStatics>().source;
    // An empty std::function tests false, which makes the system clock the default.
    return source ? source() : std::chrono::system_clock::now();
}

std::string LoginClock::FormatDateTime(TimePoint time) {
    const std::tm local = LocalTime(time);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<LoginClock::TimePoint> LoginClock::ParseDateTime(std::string_view text) {
    std::tm local{};
    char trailing = '\0';
    const std::string copy(text);
    // The extra %c catches anything after the seconds: a full match gives 6, while "2024-05-01
    // 10:00:00x" gives 7 and is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &trailing) != 6) {
        return std::nullopt;
    }
    // std::tm counts years from 1900 and months from 0, so 2024-05 becomes 124 and 4.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving holds at that time.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

std::string LoginClock::FormatHourMinute(TimePoint time) {
    const std::tm local = LocalTime(time);
    return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}
