#pragma once

#include "server/Context.h"

namespace server {

// The points ledger and what is read from it: rewards, the daily reward (one per UTC day),
// each user's sums and ranks per period, the leaderboards, and the premium passes that allow
// a doubled reward.
class Points {
public:
    explicit Points(Context& context) : context_(context) {}

    Reply AddDailyReward(const Json& input);
    Reply AddReward(const Json& input);
    // "/getGameDataForUser": when the last daily reward was claimed.
    Reply DailyRewardStatus(const Json& query);
    Reply UserPointsById(const Json& query);
    Reply AllLeaderboards(const Json& query);
    Reply UserPremium(const Json& query);

    // Grants a pass of `days` days from now; false for an unknown user.
    bool GrantPass(std::string_view uid, std::int64_t days);
    // Adds a ledger row of `amount` points (an "ADMIN" entry of `game`) for `uid`, dated
    // `secondsAgo` before now, so that testers can fill the leaderboards and their periods;
    // false for an unknown user or an amount below 1.
    bool GrantPoints(std::string_view uid, std::int64_t amount, std::string_view game,
                     std::int64_t secondsAgo);

private:
    // The reward entry a body asks for, or the refusal.
    struct Claim {
        std::optional<Reply> refusal;
        PointsEntry entry;
    };
    Claim ReadClaim(const Json& input, const char* defaultType);
    bool PassActive(std::string_view uid, std::int64_t now);

    Context& context_;
};

}  // namespace server
