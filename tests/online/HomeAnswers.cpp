/*
 * Builds the JSON bodies that tests script as backend answers about a player, such as profile,
 * points, boards and pass. Each function fills an ordered object and returns it as text, so the
 * keys keep the order in which they are set. Times pass through Stamp.
 */
#include "HomeAnswers.h"

#include <nlohmann/json.hpp>

namespace home_answers {

using Json = nlohmann::ordered_json;

namespace {

// Takes whole seconds; the nanoseconds are fixed at zero.
Json Stamp(std::int64_t seconds) {
    return Json{{"_seconds", seconds}, {"_nanoseconds", 0}};
}

}  // namespace

std::string Profile(const std::string& email, std::int64_t lastLoginSeconds,
                    const std::string& photo) {
    Json user;
    // The address sits in a nested user object, while the name and the wallet are at the top
    // level.
    user["email"] = email;
    Json answer;
    answer["user_id"] = kUid;
    answer["name"] = "Ada Runner";
    answer["wallet"] = kWallet;
    answer["photo_url"] = photo;
    answer["last_login"] = Stamp(lastLoginSeconds);
    answer["user"] = user;
    return answer.dump();
}

std::string Points(std::int32_t allTime, std::int32_t weekly, std::int32_t rank) {
    Json document;
    document["uid"] = kUid;
    document["all_time_qor_gold_with_bonuses"] = allTime;
    document["weekly_qor_gold"] = weekly;
    document["rank"] = rank;
    // One more than the all-time rank, so a rank of 4 gives 5 here and a reader that mixes up the
    // two is noticed.
    document["rank_weekly"] = rank + 1;
    Json answer;
    answer["success"] = true;
    answer["document"] = document;
    return answer.dump();
}

std::string Boards(const std::vector<std::string>& uids, const std::vector<std::string>& weekly) {
    Json answer;
    // A std::string, so that the comparison with "weekly" below goes by content and not by
    // pointer.
    for (const std::string table : {"daily", "weekly", "monthly", "yearly", "all_time"}) {
        Json rows = Json::array();
        // Points fall by 100 a row: 1000, 900, 800. The eleventh row reaches 0 and later ones are
        // negative.
        std::int32_t points = 1000;
        for (const std::string& uid : table == "weekly" ? weekly : uids) {
            Json row;
            row["uid"] = uid;
            for (const char* count : {"daily_qor_gold", "weekly_qor_gold", "monthly_qor_gold",
                                      "yearly_qor_gold", "all_time_qor_gold_with_bonuses"}) {
                row[count] = points;
            }
            rows.push_back(row);
            points -= 100;
        }
        answer[table] = rows;
    }
    return answer.dump();
}

std::string ClaimedAt(std::int64_t seconds) {
    Json data;
    data["last_login_reward"] = Stamp(seconds);
    Json answer;
    answer["success"] = true;
    answer["data"] = data;
    return answer.dump();
}

// The active flag and the expiry are independent, so a pass can be active and already past its
// expiry.
std::string Pass(bool active, std::int64_t expirySeconds) {
    Json data;
    data["qor_pass_count"] = 1;
    data["qor_pass_active"] = active;
    data["qor_pass_duration"] = 30;
    data["qor_pass_expiry"] = Stamp(expirySeconds);
    Json answer;
    answer["data"] = data;
    return answer.dump();
}

}  // namespace home_answers
