/*
 * Posts a reward claim to the backend when the claim button is clicked. Awake replaces url with
 * the current backend's address, Start hooks the button up if the scene supplied one, and
 * ClaimReward packs the public fields into a body for the routine SendReward, which sends it and
 * only logs how it ended.
 */
#include "game/online/LevelRewardManager.h"

#include "engine/core/Log.h"
#include "engine/routines/Routines.h"
#include "game/account/Backend.h"
#include "game/account/HandLaidBody.h"

void LevelRewardManager::Awake() {
    url = account::Backend::Current().Url("/addReward");
}

void LevelRewardManager::Start() {
    if (claimRewardButton) {
        claimRewardButton->onClick.AddListener([this] { ClaimReward(); });
    }
}

void LevelRewardManager::ClaimReward() {
    if (uid.empty()) {
        engine::log::Warning("UID is null. Unable to claim reward.");
        return;
    }
    account::RewardBody body;
    body.uid = uid;
    body.qor_gold_claimed = qor_gold_claimed;
    body.ip_address = ip_address;
    body.sub_event = sub_event;
    body.type = type;
    body.game_name = game_name;
    body.comment = comment;
    // The body is laid out before the routine starts, so changing the fields while the request is
    // under way does not alter what is sent.
    engine::StartRoutine(*this, SendReward(account::LayOut(body)));
}

engine::Routine LevelRewardManager::SendReward(std::string body) {
    const engine::HttpResponse response = co_await account::Backend::Current().PostJsonTo(
        url, std::move(body), account::ApiKey::LoginModule);
    if (response.succeeded()) {
        engine::log::Info("Level reward claimed: {}", response.body);
    } else {
        engine::log::Warning("Level reward claim failed: {} {}",
                             engine::OutcomeName(response.outcome), response.error);
    }
}
