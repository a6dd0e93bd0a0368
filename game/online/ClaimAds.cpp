/*
 * Posts one reward record per watched ad, together with a snapshot of the profile. Awake and Start
 * gather the settings and the user's identity, the UI action fixes the amount, and the
 * CompleteRewards routine builds the payload and waits for the answer. The amount travels between
 * the last two through qor_gold_claimed.
 */
#include "game/online/ClaimAds.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "engine/ui/UiActions.h"
#include "game/account/Backend.h"
#include "game/account/Credentials.h"
#include "game/account/GameData.h"
#include "game/core/Profile.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/premiumScript.h"

void ClaimAds::RegisterActions() {
    engine::UiActions::Register("ClaimAdsAndCompletionRewards",
                                &ClaimAds::ClaimAdsAndCompletionRewards);
}

void ClaimAds::Awake() {
    const account::Backend& backend = account::Backend::Current();
    api_url = backend.Url("/checkAccessCode");
    apiKey = backend.settings().platform_api_key;
}

void ClaimAds::Start() {
    // The home panel lives with the main menu; over a run the stored login names the user.
    const FirebaseRewardSystem* home = FirebaseRewardSystem::instance();
    current_UID =
        home != nullptr ? home->current_UID : engine::Preferences::GetString("Global_UID");
    current_ACCESS_CODE = account::Credentials::ReadOrEmpty(account::kAccessCodeKey);
}

void ClaimAds::ClaimAdsAndCompletionRewards() {
    const premiumScript* premium = premiumScript::instance();
    // Without a premiumScript instance the amount is 1, the same as without a pass.
    qor_gold_claimed = premium != nullptr && premium->isAdDisable ? 2 : 1;
    // The routine reads qor_gold_claimed, so the amount must be set before it starts.
    engine::StartRoutine(*this, CompleteRewards());
}

engine::Routine ClaimAds::CompleteRewards() {
    // Dereferenced without a check: a Profile must exist by the time an ad is claimed.
    const Profile& profile = *Profile::Instance();
    account::RequestPayload payload;
    payload.uid = current_UID;
    payload.qor_gold_claimed = qor_gold_claimed;
    payload.ip_address = current_IP;
    payload.sub_event = sub_event;
    payload.type = reward_type;
    payload.game_name = game_name;
    payload.comment = game_comment;
    account::GameData& snapshot = payload.game_data;
    snapshot.bramo_ingame_points = profile.Coins();
    snapshot.bramo_current_level = profile.Level();
    snapshot.bramo_ingame_keys = profile.KeyAmount();
    snapshot.bramo_character_unlocked = static_cast<std::int32_t>(profile.CurrentSkin());
    snapshot.bramo_character_progress = profile.SkinProgress();
    snapshot.bramo_unlock_skin_index = profile.UnlockSkinIndex();
    // The payload is a local of the coroutine, so it stays alive while the request is pending. The
    // snapshot holds the values from before the wait.
    const engine::HttpResponse response = co_await account::Backend::Current().PostRecord(
        "/addReward", payload, account::ApiKey::Platform);
    if (response.succeeded()) {
        engine::log::Info("ads: points reward answered: {}", response.body);
    } else {
        engine::log::Warning("ads: points reward failed ({}): {}",
                             engine::OutcomeName(response.outcome), response.body);
    }
    // Back to the default after success and failure alike. The payload took its own copy earlier,
    // so this does not alter the request.
    qor_gold_claimed = 1;
}
