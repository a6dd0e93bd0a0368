#pragma once

#include <cstdint>
#include <string>

namespace server {

// An account of the platform. The access code exists only as a slow salted hash (to check
// it) and a keyed digest (to find the account by code).
struct Account {
    std::string uid;
    std::string email;
    std::string wallet;
    std::string name;
    std::string referralCode;
    std::string referredBy;
    std::string codeHash;
    std::string codeDigest;
    std::int64_t createdAt = 0;
    std::int64_t lastLogin = 0;
};

// A verification code mailed to an address that is not registered yet.
struct Verification {
    std::string email;
    std::string codeDigest;
    std::string referralCode;
    std::int64_t expiresAt = 0;
};

struct PointsEntry {
    std::string uid;
    std::int64_t amount = 0;
    std::string type;
    std::string game;
    std::int64_t at = 0;
};

struct PremiumPass {
    std::int64_t purchasedAt = 0;
    std::int64_t durationDays = 0;
};

// The version record and configuration of one game.
struct GameRecord {
    std::string game;
    std::string version;
    bool updateStatus = false;
    std::int64_t countdownTimerSeconds = 0;
    std::int64_t mazeSize = 0;
    std::int64_t rewardOnComplete = 0;
};

struct Standing {
    std::int64_t total = 0;
    // 1 + the number of users with a larger sum in the period.
    std::int64_t rank = 0;
};

struct BoardRow {
    std::string uid;
    std::int64_t total = 0;
};

}  // namespace server
