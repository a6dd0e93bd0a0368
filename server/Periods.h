#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// The point sums a user has, one per period; the all-time sum comes twice, without and with
// bonus points.
enum class Period : int { Daily, Weekly, Monthly, Yearly, AllTime, AllTimeWithBonuses };
inline constexpr std::size_t kPeriodCount = 6;

// Keys of the UTC periods an instant falls in: "2026-12-25", the Monday that starts its week
// ("2026-12-21"), "2026-12", "2026", and "all" for both all-time sums.
using PeriodKeys = std::array<std::string, kPeriodCount>;
[[nodiscard]] PeriodKeys PeriodKeysAt(std::int64_t unixSeconds);

// Whether points of a ledger type count towards the period's sum: bonus points ("BONUS")
// count only towards the all-time sum with bonuses.
[[nodiscard]] bool CountsTowards(std::string_view pointsType, Period period);

// The UTC day of an instant, as in its daily key.
[[nodiscard]] std::string UtcDay(std::int64_t unixSeconds);

}  // namespace server
