// The profile answers of the accounts: by user id and by access code.

#include "server/Accounts.h"
#include "server/Throttle.h"

namespace server {

// Builds the JSON that both lookups below answer with. The caller matters only for its origin,
// which prefixes the photo and referral addresses.
Json Accounts::Profile(const Account& account, const Caller& caller) {
    const std::optional<std::int64_t> lastClaim = context_.storage.LastDailyClaim(account.uid);
    const std::int64_t points = context_.storage.PeriodTotal(
        account.uid, Period::AllTimeWithBonuses, PeriodKeysAt(context_.clock())[5]);
    Json profile = Json::object();
    profile["bio"] = "";
    profile["email"] = account.email;
    // An account that has claimed nothing gets an empty string here, not null.
    profile["last_daily_reward"] = lastClaim ? UtcDay(*lastClaim) : std::string();
    profile["last_login"] = TimeStampJson(account.lastLogin);
    // Tells whether a login was ever recorded (lastLogin starts at 0), not whether a session is
    // open now.
    profile["loggedin"] = account.lastLogin > 0;
    profile["name"] = account.name;
    profile["photo_url"] = caller.origin + "/photo/" + account.uid + ".png";
    profile["points"] = points;
    profile["referral_alias"] = "";
    profile["referral_clicks"] = 0;
    profile["referral_code"] = account.referralCode;
    profile["referral_count"] = 0;
    profile["referral_link"] = caller.origin + "/?ref=" + account.referralCode;
    profile["referral_source"] = "";
    profile["referred_by_uid"] = account.referredBy;
    profile["referred_event"] = account.referredBy.empty() ? "" : "SIGNUP";
    profile["timestamp"] = UtcDay(account.createdAt);
    profile["user_id"] = account.uid;
    profile["wallet"] = account.wallet;
    profile["user"] = Json{{"email", account.email}};
    return profile;
}

// A user_id that is absent or not a string reads as empty and gets 400; an unknown one gets 404.
Reply Accounts::UserDataById(const Json& query, const Caller& caller) {
    const std::string uid = StringField(query, "user_id");
    if (uid.empty()) {
        return Error(400, "Missing field user_id");
    }
    const std::optional<Account> account = context_.storage.AccountByUid(uid);
    if (!account) {
        return Error(404, "User not found");
    }
    return Reply{200, Profile(*account, caller)};
}

Reply Accounts::UserDataByCode(const Json& query, const Caller& caller) {
    const std::string code = StringField(query, "game_access_code");
    if (code.empty()) {
        return Error(400, "Missing field game_access_code");
    }
    // Guessing codes is throttled like any other check of a code.
    const Throttle throttle(context_, {"ip:" + caller.address});
    // Asked before the digest and the slow hash are computed, so a refused request costs neither.
    if (!throttle.Admit()) {
        return TooManyAttempts();
    }
    // The salted hash cannot be searched for, so the keyed digest finds the account and the hash
    // then confirms the code.
    std::optional<Account> account =
        context_.storage.AccountByCodeDigest(context_.secrets.Digest(code));
    // Both failures give the same answer, so a caller cannot tell which check refused the code.
    if (!account || !context_.secrets.Verify(account->codeHash, code)) {
        return Error(404, "User not found");
    }
    // Reached only once the code has been verified.
    throttle.Forgive();
    return Reply{200, Profile(*account, caller)};
}

}  // namespace server
