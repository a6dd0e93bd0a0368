/*
 * Turns Unix seconds into the text keys of the day, week, month and year they fall in, all by UTC.
 * DayOf first reduces the time to a whole day, from which PeriodKeysAt derives each key.
 */
#include "server/Periods.h"

#include <chrono>
#include <cstdio>

namespace server {
namespace {

std::string DayText(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::chrono::sys_days DayOf(std::int64_t unixSeconds) {
    // floor rounds towards the past, so a second before the epoch belongs to the day before it.
    return std::chrono::floor<std::chrono::days>(
        std::chrono::sys_seconds(std::chrono::seconds(unixSeconds)));
}

}  // namespace

std::string UtcDay(std::int64_t unixSeconds) {
    return DayText(std::chrono::year_month_day(DayOf(unixSeconds)));
}

bool CountsTowards(std::string_view pointsType, Period period) {
    // Bonus points count only in AllTimeWithBonuses; other types count in every period.
    return pointsType != "BONUS" || period == Period::AllTimeWithBonuses;
}

PeriodKeys PeriodKeysAt(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_days day = DayOf(unixSeconds);
    const year_month_day date(day);
    // The weekday difference is 0 to 6, so a Sunday goes back six days. Around New Year the week's
    // key can carry the old year.
    const sys_days monday = day - (weekday(day) - Monday);
    char month[16];
    std::snprintf(month, sizeof month, "%04d-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()));
    return PeriodKeys{DayText(date), DayText(year_month_day(monday)),
                      month,         std::to_string(static_cast<int>(date.year())),
                      "all",         "all"};
}

}  // namespace server
