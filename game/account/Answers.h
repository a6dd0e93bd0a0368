/*
 * Holds the records that backend answers are read into, as plain data with no logic of their own.
 * Each record has a Fields method that hands its members to a visitor one by one, paired with
 * their names, and a member that is itself a record is visited through its own Fields, so the
 * nesting of the structs mirrors the nesting of the answer. A new member must be added to Fields
 * as well, or no visitor will see it. The names passed are the outside format: renaming a member
 * is free, changing its string is not.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/account/GameData.h"
#include "game/account/TimeStamp.h"

namespace account {

// Answer of the access-code check (with a payload) and of the daily-reward status.
struct UserGameData {
    GameData gamedata;

    // The visitor is a template parameter, so one listing serves different kinds of visitor
    // without a common base class. It gets the member itself, not a copy, and so can fill it in.
    template <class V>
    void Fields(V& v) {
        v("gamedata", gamedata);
    }
};

struct GamesData {
    TimeStamp last_login_reward;

    template <class V>
    void Fields(V& v) {
        v("last_login_reward", last_login_reward);
    }
};

// Has room for both payloads side by side. The one an answer doesn't carry keeps its defaults, so
// the caller has to know which request it made before reading either.
struct ApiResponse {
    bool success = false;
    UserGameData userGameData;
    GamesData data;

    template <class V>
    void Fields(V& v) {
        v("success", success);
        v("userGameData", userGameData);
        v("data", data);
    }
};

// One user's totals for all periods together, whichever list the entry stands in. The totals are
// 32-bit and hold at most 2,147,483,647.
struct LeaderboardEntry {
    std::int32_t daily_qor_gold = 0;
    std::int32_t weekly_qor_gold = 0;
    std::int32_t monthly_qor_gold = 0;
    std::int32_t yearly_qor_gold = 0;
    std::int32_t all_time_qor_gold = 0;
    // Kept apart from the total above; nothing here derives one from the other.
    std::int32_t all_time_qor_gold_with_bonuses = 0;
    std::string uid;

    template <class V>
    void Fields(V& v) {
        v("daily_qor_gold", daily_qor_gold);
        v("weekly_qor_gold", weekly_qor_gold);
        v("monthly_qor_gold", monthly_qor_gold);
        v("yearly_qor_gold", yearly_qor_gold);
        v("all_time_qor_gold", all_time_qor_gold);
        v("all_time_qor_gold_with_bonuses", all_time_qor_gold_with_bonuses);
        v("uid", uid);
    }
};

// The five lists are independent: a user may stand in several, and each list then has its own copy
// of the entry.
struct LeaderboardsData {
    std::vector<LeaderboardEntry> daily;
    std::vector<LeaderboardEntry> weekly;
    std::vector<LeaderboardEntry> monthly;
    std::vector<LeaderboardEntry> yearly;
    std::vector<LeaderboardEntry> all_time;

    template <class V>
    void Fields(V& v) {
        v("daily", daily);
        v("weekly", weekly);
        v("monthly", monthly);
        v("yearly", yearly);
        v("all_time", all_time);
    }
};

struct UserQORGold {
    // The user's points and ranks in each period.
    struct UserData {
        std::string uid;
        // The update time comes in two forms under two names, a 64-bit number here and a record
        // below. Nothing here keeps them in step.
        std::int64_t last_updated_at_dt = 0;
        LastUpdated last_updated_at;
        std::int32_t monthly_qor_gold = 0;
        std::int32_t weekly_qor_gold = 0;
        std::int32_t yearly_qor_gold = 0;
        std::int32_t all_time_qor_gold = 0;
        std::int32_t all_time_qor_gold_with_bonuses = 0;
        std::int32_t daily_qor_gold = 0;
        // A value of its own beside the four ranks by period, not computed from them. All five
        // start at 0, so 0 also stands for a rank that was never filled in.
        std::int32_t rank = 0;
        std::int32_t rank_daily = 0;
        std::int32_t rank_monthly = 0;
        std::int32_t rank_weekly = 0;
        std::int32_t rank_yearly = 0;

        template <class V>
        void Fields(V& v) {
            v("uid", uid);
            v("last_updated_at_dt", last_updated_at_dt);
            v("last_updated_at", last_updated_at);
            v("monthly_qor_gold", monthly_qor_gold);
            v("weekly_qor_gold", weekly_qor_gold);
            v("yearly_qor_gold", yearly_qor_gold);
            v("all_time_qor_gold", all_time_qor_gold);
            v("all_time_qor_gold_with_bonuses", all_time_qor_gold_with_bonuses);
            v("daily_qor_gold", daily_qor_gold);
            v("rank", rank);
            v("rank_daily", rank_daily);
            v("rank_monthly", rank_monthly);
            v("rank_weekly", rank_weekly);
            v("rank_yearly", rank_yearly);
        }
    };

    // The flag sits beside the document, not in it, so check it first: a document that was never
    // filled in reads as a user with zero points.
    bool success = false;
    UserData document;

    template <class V>
    void Fields(V& v) {
        v("success", success);
        v("document", document);
    }
};

// The address appears twice, as the profile's own email and inside the nested user record. The two
// are read separately and can differ.
struct UserProfile {
    // The account behind the profile.
    struct UserData {
        std::string email;

        template <class V>
        void Fields(V& v) {
            v("email", email);
        }
    };

    std::string bio;
    std::string email;
    // Held as text, unlike last_login_reward in GamesData, which is a TimeStamp, so the two can't
    // be compared directly.
    std::string last_daily_reward;
    LastLogin last_login;
    bool loggedin = false;
    std::string name;
    std::string photo_url;
    std::int32_t points = 0;
    std::string referral_alias;
    std::int32_t referral_clicks = 0;
    std::string referral_code;
    std::int32_t referral_count = 0;
    std::string referral_link;
    std::string referral_source;
    std::string referred_by_uid;
    std::string referred_event;
    std::string timestamp;
    std::string user_id;
    std::string wallet;
    UserData user;

    template <class V>
    void Fields(V& v) {
        v("bio", bio);
        v("email", email);
        v("last_daily_reward", last_daily_reward);
        v("last_login", last_login);
        v("loggedin", loggedin);
        v("name", name);
        v("photo_url", photo_url);
        v("points", points);
        v("referral_alias", referral_alias);
        v("referral_clicks", referral_clicks);
        v("referral_code", referral_code);
        v("referral_count", referral_count);
        v("referral_link", referral_link);
        v("referral_source", referral_source);
        v("referred_by_uid", referred_by_uid);
        v("referred_event", referred_event);
        v("timestamp", timestamp);
        v("user_id", user_id);
        v("wallet", wallet);
        v("user", user);
    }
};

// The premium pass of an account.
namespace premium {

struct PremiumData {
    std::int32_t qor_pass_count = 0;
    // Stored as received, not worked out from the count or the expiry below, so changing one of
    // those leaves this flag as it was.
    bool qor_pass_active = false;
    std::int32_t qor_pass_duration = 0;
    TimeStamp qor_pass_expiry;
    TimeStamp qor_pass_purchase_date;

    template <class V>
    void Fields(V& v) {
        v("qor_pass_count", qor_pass_count);
        v("qor_pass_active", qor_pass_active);
        v("qor_pass_duration", qor_pass_duration);
        v("qor_pass_expiry", qor_pass_expiry);
        v("qor_pass_purchase_date", qor_pass_purchase_date);
    }
};

// The namespace keeps this apart from the record of the same name in version. This one has no
// success flag, so a caller must judge success by other means.
struct RootObject {
    PremiumData data;

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};

}  // namespace premium

// The version record of a game.
namespace version {

struct AdminFlags {
    // Text, so comparing two versions with < goes character by character and puts "1.10" before
    // "1.9".
    std::string version;
    bool updateStatus = false;

    template <class V>
    void Fields(V& v) {
        v("version", version);
        v("updateStatus", updateStatus);
    }
};

struct Data {
    AdminFlags admin_flags;

    template <class V>
    void Fields(V& v) {
        v("admin_flags", admin_flags);
    }
};

struct RootObject {
    bool success = false;
    Data data;

    template <class V>
    void Fields(V& v) {
        v("success", success);
        v("data", data);
    }
};

}  // namespace version

// The configuration record of a game.
struct GameConfigurations {
    // With 0 as the default, a setting missing from the answer looks the same as one sent as 0.
    std::int32_t countdown_timer_seconds = 0;
    std::int32_t maze_size = 0;
    std::int32_t reward_on_complete = 0;

    template <class V>
    void Fields(V& v) {
        v("countdown_timer_seconds", countdown_timer_seconds);
        v("maze_size", maze_size);
        v("reward_on_complete", reward_on_complete);
    }
};

// Game settings lie two records deep, so the maze size is read as
// data.game_configurations.maze_size, and the strings in the nested Fields methods must follow the
// same path.
struct JSONData {
    struct Data {
        GameConfigurations game_configurations;

        template <class V>
        void Fields(V& v) {
            v("game_configurations", game_configurations);
        }
    };

    bool success = false;
    Data data;

    template <class V>
    void Fields(V& v) {
        v("success", success);
        v("data", data);
    }
};

}  // namespace account
