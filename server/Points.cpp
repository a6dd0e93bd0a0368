/*
 * Answers requests about rewards, standings, leaderboards and premium passes from the storage and
 * the clock in the context. Calls about one user refuse a missing field with 400 and an unknown
 * user with 404 before they go further. Both reward calls share ReadClaim, which turns the body
 * into a ledger entry or a refusal, and then differ in how they store it. Reads by period compute
 * the period keys from the clock once and pick one by the enum's value.
 */
#include "server/Points.h"

#include <array>

namespace server {
namespace {

// One leaderboard: `name` is its key in the reply, `period` the sum it ranks by, and `field` the
// name the total carries in its rows.
struct BoardShape {
    const char* name;
    Period period;
    const char* field;
};

// The sum with bonuses has no board of its own; AllLeaderboards adds it to the rows of the
// all-time board.
constexpr std::array<BoardShape, 5> kBoards = {{
    {"daily", Period::Daily, "daily_qor_gold"},
    {"weekly", Period::Weekly, "weekly_qor_gold"},
    {"monthly", Period::Monthly, "monthly_qor_gold"},
    {"yearly", Period::Yearly, "yearly_qor_gold"},
    {"all_time", Period::AllTime, "all_time_qor_gold"},
}};

constexpr std::int64_t kDaySeconds = 86'400;

}  // namespace

// A pass covers its first second but not its last: bought at 1000 for one day, it is active from
// 1000 to 87,399 and over at 87,400. Passes run side by side, each from its own purchase, and
// don't add up.
bool Points::PassActive(std::string_view uid, std::int64_t now) {
    for (const PremiumPass& pass : context_.storage.Passes(uid)) {
        if (pass.purchasedAt <= now && now < pass.purchasedAt + pass.durationDays * kDaySeconds) {
            return true;
        }
    }
    return false;
}

// Callers must test `refusal` first; when it is set, the entry is only partly filled.
// `defaultType` is used when the body gives no usable type.
Points::Claim Points::ReadClaim(const Json& input, const char* defaultType) {
    Claim claim;
    claim.entry.uid = StringField(input, "uid");
    if (claim.entry.uid.empty()) {
        claim.refusal = Error(400, "Missing field uid");
        return claim;
    }
    const std::optional<std::int64_t> amount = IntegerField(input, "qor_gold_claimed");
    if (!amount) {
        claim.refusal = Error(400, "Missing field qor_gold_claimed");
        return claim;
    }
    if (!context_.storage.AccountByUid(claim.entry.uid)) {
        claim.refusal = Error(404, "User not found");
        return claim;
    }
    // Read once, so the pass is checked at the very time the entry is dated. The passes are looked
    // up only for an amount of 2.
    claim.entry.at = context_.clock();
    // One point, two while a premium pass is active.
    if (*amount != 1 && !(*amount == 2 && PassActive(claim.entry.uid, claim.entry.at))) {
        claim.refusal = Error(400, "qor_gold_claimed must be 1, or 2 with an active pass");
        return claim;
    }
    claim.entry.amount = *amount;
    claim.entry.type = StringField(input, "type");
    // "BONUS" is not accepted from a body, because such points would be left out of every sum but
    // the all-time one with bonuses.
    if (claim.entry.type.empty() || claim.entry.type == "BONUS") {
        claim.entry.type = defaultType;
    }
    claim.entry.game = StringField(input, "game_name");
    return claim;
}

Reply Points::AddDailyReward(const Json& input) {
    Claim claim = ReadClaim(input, "DAILY");
    if (claim.refusal) {
        return *claim.refusal;
    }
    // ReadClaim keeps a type that the body names, so it is overwritten: a daily reward is booked
    // as "DAILY" whatever was sent.
    claim.entry.type = "DAILY";
    // The test and the booking are one call. Asking first whether today is claimed would let two
    // requests at once both pass.
    if (!context_.storage.ClaimDaily(claim.entry)) {
        return Error(409, "Daily reward already claimed today");
    }
    Reply reply;
    reply.body["success"] = true;
    reply.body["msg"] = "Daily reward claimed";
    return reply;
}

Reply Points::AddReward(const Json& input) {
    Claim claim = ReadClaim(input, "LEVEL_COMPLETE");
    if (claim.refusal) {
        return *claim.refusal;
    }
    // Booked under the body's own type, or LEVEL_COMPLETE without one.
    context_.storage.AddPoints(claim.entry);
    Reply reply;
    reply.body["success"] = true;
    reply.body["msg"] = "Reward added";
    return reply;
}

Reply Points::DailyRewardStatus(const Json& query) {
    const std::string uid = StringField(query, "uid");
    if (uid.empty()) {
        return Error(400, "Missing field uid");
    }
    if (!context_.storage.AccountByUid(uid)) {
        return Error(404, "User not found");
    }
    Reply reply;
    const std::optional<std::int64_t> last = context_.storage.LastDailyClaim(uid);
    // Having claimed nothing yet is not an error: `success` is then false, and the reply has `msg`
    // in place of `data`.
    reply.body["success"] = last.has_value();
    if (last) {
        reply.body["data"] = Json{{"last_login_reward", TimeStampJson(*last)}};
    } else {
        reply.body["msg"] = "No daily reward claimed yet";
    }
    return reply;
}

Reply Points::UserPointsById(const Json& query) {
    const std::string uid = StringField(query, "uid");
    if (uid.empty()) {
        return Error(400, "Missing field uid");
    }
    if (!context_.storage.AccountByUid(uid)) {
        return Error(404, "User not found");
    }
    // One set of keys for all six standings, so they belong to the same day even if midnight
    // passes between the queries.
    const PeriodKeys keys = PeriodKeysAt(context_.clock());
    auto standing = [&](Period period) {
        return context_.storage.StandingOf(uid, period, keys[static_cast<std::size_t>(period)]);
    };
    const Standing daily = standing(Period::Daily);
    const Standing weekly = standing(Period::Weekly);
    const Standing monthly = standing(Period::Monthly);
    const Standing yearly = standing(Period::Yearly);
    const Standing allTime = standing(Period::AllTime);
    const Standing withBonuses = standing(Period::AllTimeWithBonuses);
    // The latest date among the user's ledger entries, so a backdated one doesn't move it. Without
    // entries it is 0, the start of 1970.
    const std::int64_t updated = context_.storage.LastPointsAt(uid).value_or(0);
    Json document = Json::object();
    document["uid"] = uid;
    // In milliseconds, while the storage counts seconds.
    document["last_updated_at_dt"] = updated * 1000;
    document["last_updated_at"] = TimeStampJson(updated);
    document["monthly_qor_gold"] = monthly.total;
    document["weekly_qor_gold"] = weekly.total;
    document["yearly_qor_gold"] = yearly.total;
    document["all_time_qor_gold"] = allTime.total;
    document["all_time_qor_gold_with_bonuses"] = withBonuses.total;
    document["daily_qor_gold"] = daily.total;
    document["rank"] = allTime.rank;
    document["rank_daily"] = daily.rank;
    document["rank_monthly"] = monthly.rank;
    document["rank_weekly"] = weekly.rank;
    document["rank_yearly"] = yearly.rank;
    Reply reply;
    reply.body["success"] = true;
    reply.body["document"] = std::move(document);
    return reply;
}

Reply Points::AllLeaderboards(const Json& query) {
    // Used when the query has no limit. A limit that is given but isn't a number in range is
    // refused, not cut to fit.
    std::int64_t limit = 10;
    if (query.contains("limit")) {
        const std::optional<std::int64_t> asked = IntegerField(query, "limit");
        if (!asked || *asked < 1 || *asked > context_.rules.maxLeaderboard) {
            return Error(400, "limit must be a number from 1 to " +
                                  std::to_string(context_.rules.maxLeaderboard));
        }
        limit = *asked;
    }
    const PeriodKeys keys = PeriodKeysAt(context_.clock());
    Reply reply;
    reply.body["success"] = true;
    for (const BoardShape& board : kBoards) {
        Json rows = Json::array();
        for (const BoardRow& row : context_.storage.Board(
                 board.period, keys[static_cast<std::size_t>(board.period)], limit)) {
            // A row of the daily board looks like {"daily_qor_gold": 7, "uid": "u1"}.
            Json entry{{board.field, row.total}, {"uid", row.uid}};
            // The game shows the all-time table with bonuses counted.
            if (board.period == Period::AllTime) {
                // Costs one more query per row. The board stays ordered by the sum without
                // bonuses, so these values need not descend.
                entry["all_time_qor_gold_with_bonuses"] =
                    context_.storage
                        .StandingOf(row.uid, Period::AllTimeWithBonuses,
                                    keys[static_cast<std::size_t>(Period::AllTimeWithBonuses)])
                        .total;
            }
            rows.push_back(std::move(entry));
        }
        reply.body[board.name] = std::move(rows);
    }
    return reply;
}

Reply Points::UserPremium(const Json& query) {
    const std::string uid = StringField(query, "uid");
    if (uid.empty()) {
        return Error(400, "Missing field uid");
    }
    if (!context_.storage.AccountByUid(uid)) {
        return Error(404, "User not found");
    }
    const std::int64_t now = context_.clock();
    const std::vector<PremiumPass> passes = context_.storage.Passes(uid);
    // The pass that ends last is the one shown.
    const PremiumPass* current = nullptr;
    // Of a 30-day pass bought on day 0 and a 7-day pass bought on day 10, the first is chosen, as
    // it ends on day 30 and not on day 17. When two end together, the later in the list wins.
    // `current` points into `passes`, which must stay unchanged while it is used.
    for (const PremiumPass& pass : passes) {
        if (current == nullptr || pass.purchasedAt + pass.durationDays * kDaySeconds >=
                                      current->purchasedAt + current->durationDays * kDaySeconds) {
            current = &pass;
        }
    }
    Json data = Json::object();
    // Counts expired passes too.
    data["qor_pass_count"] = passes.size();
    // Asks about all passes, not just the one shown. After the last has run out this is false,
    // while the fields below still describe it.
    data["qor_pass_active"] = PassActive(uid, now);
    // Without a pass, the duration is 0 and both times below are the start of 1970.
    data["qor_pass_duration"] = current != nullptr ? current->durationDays : 0;
    data["qor_pass_expiry"] = TimeStampJson(
        current != nullptr ? current->purchasedAt + current->durationDays * kDaySeconds : 0);
    data["qor_pass_purchase_date"] = TimeStampJson(current != nullptr ? current->purchasedAt : 0);
    Reply reply;
    reply.body["success"] = true;
    reply.body["data"] = std::move(data);
    return reply;
}

// Also false when `days` is zero or negative, as such a pass would never be active.
bool Points::GrantPass(std::string_view uid, std::int64_t days) {
    if (days <= 0 || !context_.storage.AccountByUid(uid)) {
        return false;
    }
    // The new pass starts now even if another is running, so the two overlap.
    context_.storage.AddPass(uid, PremiumPass{context_.clock(), days});
    return true;
}

// A negative `secondsAgo` is refused as well, so no entry is dated in the future.
bool Points::GrantPoints(std::string_view uid, std::int64_t amount, std::string_view game,
                         std::int64_t secondsAgo) {
    if (amount < 1 || secondsAgo < 0 || !context_.storage.AccountByUid(uid)) {
        return false;
    }
    // The type is not "BONUS", so the points count in all the periods of their date. With
    // `secondsAgo` at 86,400 they go to yesterday's daily sum, not today's.
    context_.storage.AddPoints(PointsEntry{std::string(uid), amount, "ADMIN", std::string(game),
                                           context_.clock() - secondsAgo});
    return true;
}

}  // namespace server
