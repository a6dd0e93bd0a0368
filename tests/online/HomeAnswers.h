#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Backend answers for the home panel's tests, in the layouts the backend sends.
namespace home_answers {

inline constexpr const char* kUid = "u1a2b3c4d5e6f7a8";
inline constexpr const char* kWallet = "0xabcdef0123456789";
inline constexpr const char* kPhoto = "https://backend.example.com/photo/u1a2b3c4d5e6f7a8.png";

std::string Profile(const std::string& email, std::int64_t lastLoginSeconds,
                    const std::string& photo = kPhoto);
std::string Points(std::int32_t allTime, std::int32_t weekly, std::int32_t rank);
// Leaderboards whose every table holds `uids` in order, each with 100 points less than the
// last, except the weekly table, which holds `weekly`.
std::string Boards(const std::vector<std::string>& uids, const std::vector<std::string>& weekly);
// The daily-reward status: claimed at `seconds`.
std::string ClaimedAt(std::int64_t seconds);
std::string Pass(bool active, std::int64_t expirySeconds);

}  // namespace home_answers
