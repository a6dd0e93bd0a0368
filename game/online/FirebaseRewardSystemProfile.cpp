// The home panel's profile: who the user is, their points and ranks, and their picture.

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/fields/JsonFields.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "game/account/AnswerScan.h"
#include "game/account/Backend.h"
#include "game/core/LiveRefs.h"
#include "game/online/DefaultPicture.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/GameProgress.h"
#include "game/online/PanelState.h"
#include "game/online/ShortForm.h"

namespace {

// A player row under a table: points, "#" and rank, the short id.
void ShowStanding(const engine::Ref<engine::Text>& points, const engine::Ref<engine::Text>& rank,
                  std::int32_t count, std::int32_t place) {
    SetText(points, fmt::format("{}", count));
    // With a count of 120 and a place of 7 the two texts read "120" and "#7".
    SetText(rank, fmt::format("#{}", place));
}

// Seconds before a failed profile load logs the user out.
constexpr float kLogoutDelay = 3.0f;

}  // namespace

// Loads the profile for the id kept under "Global_UID" and sets off what depends on it: the
// progress load, the pictures and the points. The id, wallet, name and photo are scanned out of
// the raw answer, while the email comes from the parsed profile.
engine::Routine FirebaseRewardSystem::GetUserProfile() {
    const engine::QueryPairs query = {{"user_id", engine::Preferences::GetString("Global_UID")}};
    const engine::HttpResponse response = co_await account::Backend::Current().Get(
        "/getUserDataById", query, account::ApiKey::Platform);
    if (!response.succeeded()) {
        engine::log::Warning("home: the profile could not be loaded ({}); logging out",
                             engine::OutcomeName(response.outcome));
        // The delayed logout runs as a routine of its own, so this one can end at once.
        engine::StartRoutine(*this, ErrorUser());
        co_return;
    }
    const std::string& answer = response.body;
    profileLoaded = true;
    panel::Show(loadingPanel, false);
    current_UID = account::ExtractMessage(answer, "user_id");
    current_Wallet = account::ExtractMessage(answer, "wallet");
    const std::string name = account::ExtractMessage(answer, "name");
    const std::string photo = account::ExtractMessage(answer, "photo_url");
    account::UserProfile profile;
    // An unreadable answer stops here, after the scanned id and wallet were stored and the loading
    // panel was hidden. The progress load, the texts and the pictures below are not reached.
    if (const engine::Status read = engine::FromJson(answer, profile); !read.ok()) {
        engine::log::Warning("home: the profile answer is unreadable: {}", read.message());
        co_return;
    }
    current_Email = profile.user.email;
    // One of the two identifiers is enough to load progress. With an id of "abc" and no email,
    // current_Email becomes "abc". That is done before LoadData, because LoadData copies the home
    // panel's identity as soon as it is called.
    if (!current_UID.empty() || !current_Email.empty()) {
        if (current_Email.empty()) {
            current_Email = current_UID;
        }
        // The progress load enables Play once the player's progress is in.
        if (GameProgress* progress = GameProgress::Instance()) {
            progress->LoadData();
        }
    }
    const std::string wallet = ShortForm(current_Wallet);
    SetText(walletTxt, wallet);
    SetText(meWalletTxt, wallet);
    SetText(meUIDTxt, current_UID);
    SetText(meNameTxt, name);
    // The same id goes into several members with different readers. FillTable prefers currentUID
    // when it looks for the player's row, SendDailyReward sends it, and LoadUser later passes
    // myUID to GetQOR_Gold.
    currentUID = current_UID;
    myUID = current_UID;
    // Takes the address from the profile and not current_Email, which may hold the id by now. The
    // email text at the end depends on that difference.
    currentEmail = profile.user.email;
    currentWallet = current_Wallet;
    SetText(welcomeUIDTxt, current_UID);
    SetText(welcomeNameTxt, name);
    SetText(welcomeEmailTxt, profile.user.email);
    SetText(welcomeWalletTxt, wallet);
    welcomePhotoUrl = photo;
    engine::StartRoutine(*this, LoadImage(welcomePhotoUrl));
    // The stamp is scanned from the raw answer in two parts. Narrowing the nanoseconds is harmless
    // for a proper stamp: they stay below 1,000,000,000, and a 32-bit integer holds up to
    // 2,147,483,647.
    const account::TimeStamp lastLogin{
        account::ExtractLongMessage(answer, "_seconds"),
        static_cast<std::int32_t>(account::ExtractLongMessage(answer, "_nanoseconds"))};
    SetText(welcomeLastLoginTxt, UtcClock::LocalDateText(std::chrono::floor<std::chrono::seconds>(
                                     account::ToDate(lastLogin))));
    engine::StartRoutine(*this, GetQOR_Gold(myUID));
    myPhotoUrl = photo;
    engine::StartRoutine(*this, LoadImage(myPhotoUrl));
    // Tests currentEmail, the real address, so that an id standing in current_Email is not shown
    // as one. With an id of "abc" and no email the text is "Not Connected". The welcome text set
    // earlier is replaced by this one.
    const std::string shownEmail = currentEmail.empty() ? "Not Connected" : current_Email;
    SetText(meEmailTxt, shownEmail);
    SetText(welcomeEmailTxt, shownEmail);
}

// Waits before logging out, so the panel stays up for kLogoutDelay seconds after the failed load.
engine::Routine FirebaseRewardSystem::ErrorUser() {
    co_await engine::WaitForSeconds(kLogoutDelay);
    LogoutToApplication();
}

// Despite its name, the parameter carries the user id and goes out as the "uid" query. It is taken
// by value because the routine outlives the call that started it. One answer fills the coin texts,
// the rank and the player's row under each of the five tables.
engine::Routine FirebaseRewardSystem::GetQOR_Gold(std::string QorGold) {
    const engine::QueryPairs query = {{"uid", QorGold}};
    const engine::HttpResponse response = co_await account::Backend::Current().Get(
        "/getUserPointsById", query, account::ApiKey::Platform);
    if (!response.succeeded()) {
        engine::log::Warning("home: points could not be loaded ({})",
                             engine::OutcomeName(response.outcome));
        co_return;
    }
    account::UserQORGold gold;
    if (const engine::Status read = engine::FromJson(response.body, gold); !read.ok()) {
        engine::log::Warning("home: the points answer is unreadable: {}", read.message());
        co_return;
    }
    // Raised once the answer has been read; OnClickClose lowers it before it asks for a refresh.
    goldLoaded = true;
    const account::UserQORGold::UserData& d = gold.document;
    const std::string total = fmt::format("{}", d.all_time_qor_gold_with_bonuses);
    SetText(coinTxt, total);
    SetText(cointTMP, total);
    SetText(meRankTxt, fmt::format("{}", d.rank));
    const std::string id = ShortForm(d.uid);
    // The loop goes over pointers, so the Ref members are used in place and not copied into the
    // list.
    for (const engine::Ref<engine::Text>* row :
         {&leaderboard_playerUID_AllTime, &leaderboard_playerUID_Daily,
          &leaderboard_playerUID_Weekly, &leaderboard_playerUID_Monthly,
          &leaderboard_playerUID_Yearly}) {
        SetText(*row, id);
    }
    // The all-time row pairs the total including bonuses with the overall rank. The other four
    // rows take the count and rank of their own period.
    ShowStanding(leaderboard_playerPoints_AllTime, leaderboard_playerRank_AllTime,
                 d.all_time_qor_gold_with_bonuses, d.rank);
    ShowStanding(leaderboard_playerPoints_Daily, leaderboard_playerRank_Daily, d.daily_qor_gold,
                 d.rank_daily);
    ShowStanding(leaderboard_playerPoints_Weekly, leaderboard_playerRank_Weekly, d.weekly_qor_gold,
                 d.rank_weekly);
    ShowStanding(leaderboard_playerPoints_Monthly, leaderboard_playerRank_Monthly,
                 d.monthly_qor_gold, d.rank_monthly);
    ShowStanding(leaderboard_playerPoints_Yearly, leaderboard_playerRank_Yearly, d.yearly_qor_gold,
                 d.rank_yearly);
}

void FirebaseRewardSystem::LoadProfile() {
    engine::StartRoutine(*this, LoadUser());
}

// The lighter refresh, used after a claim and when the profile is closed. It looks the user up by
// access code, renews the name and picture, and reloads the points. It stores no new id:
// GetQOR_Gold gets the myUID that GetUserProfile set, so the profile load has to come first. A
// failure leaves the shown values alone and does not log the user out.
engine::Routine FirebaseRewardSystem::LoadUser() {
    const engine::QueryPairs query = {{"game_access_code", current_ACCESS_CODE}};
    const engine::HttpResponse response = co_await account::Backend::Current().Get(
        "/getUserDataByCode", query, account::ApiKey::Platform);
    if (!response.succeeded()) {
        engine::log::Warning("home: the user could not be refreshed ({})",
                             engine::OutcomeName(response.outcome));
        co_return;
    }
    account::UserProfile profile;
    if (const engine::Status read = engine::FromJson(response.body, profile); !read.ok()) {
        engine::log::Warning("home: the user answer is unreadable: {}", read.message());
        co_return;
    }
    SetText(meNameTxt, profile.name);
    myPhotoUrl = profile.photo_url;
    engine::StartRoutine(*this, GetQOR_Gold(myUID));
    engine::StartRoutine(*this, LoadImage(myPhotoUrl));
}

// The address is taken by value, so the routine keeps its own copy across the fetch even if
// myPhotoUrl or welcomePhotoUrl is reassigned meanwhile.
engine::Routine FirebaseRewardSystem::LoadImage(std::string imageUrl) {
    std::shared_ptr<const engine::Sprite> picture;
    if (!imageUrl.empty()) {
        const engine::HttpResponse response =
            co_await account::Backend::Current().Fetch(imageUrl, engine::HttpLimits::Picture());
        if (response.succeeded()) {
            std::string error;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
            // Decode reads the bytes straight from the response body, which lives until the end of
            // this block. A null result means the bytes were no picture, and error then says why.
            picture =
                engine::Sprite::Decode({bytes, response.body.size()}, "profile picture", error);
            if (!picture) {
                engine::log::Warning("home: the profile picture is not a picture: {}", error);
            }
        } else {
            engine::log::Warning("home: the profile picture could not be fetched ({})",
                                 engine::OutcomeName(response.outcome));
        }
    }
    // An empty address, a failed fetch and undecodable bytes all end up here with no picture and
    // get the default one.
    if (!picture) {
        picture = LoadSpriteFromResources(kDefaultPicture);
        if (!picture) {
            engine::log::Warning("Default sprite could not be loaded.");
        }
    }
    // If the default is missing too, ShowPicture changes nothing. pictureLoaded is still raised,
    // so it means that the attempt has ended and not that a fetched picture is on show.
    ShowPicture(picture);
    pictureLoaded = true;
}

// Puts one picture on both the profile and the welcome image, skipping an image that is absent.
// The colour is set to opaque white along with the sprite, replacing the colour the image had
// before.
void FirebaseRewardSystem::ShowPicture(const std::shared_ptr<const engine::Sprite>& picture) {
    if (!picture) {
        return;
    }
    for (const engine::Ref<engine::Image>* image : {&myProfilePic, &welcomeProfilePic}) {
        if (*image) {
            (*image)->sprite = picture;
            (*image)->color = glm::vec4(1.0f);
        }
    }
}

// May return null for a name with no built-in picture, so the caller has to check the result.
std::shared_ptr<const engine::Sprite> FirebaseRewardSystem::LoadSpriteFromResources(
    std::string_view resourceName) {
    std::shared_ptr<const engine::Sprite> sprite = BuiltInPicture(resourceName);
    if (!sprite) {
        engine::log::Warning("Failed to load sprite from Resources: {}", resourceName);
    }
    return sprite;
}
