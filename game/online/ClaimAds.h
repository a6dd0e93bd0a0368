#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "game/core/GameConstanst.h"

// Beside the result screen's points-for-ad button: reports a watched ad to the backend, which
// credits the user with platform points (2 while a premium pass is active, else 1) and keeps
// a snapshot of the player's progress. The answer is only logged; nothing is granted here.
class ClaimAds : public engine::Behaviour {
public:
    std::string api_url;
    std::string apiKey;
    std::string current_UID;
    std::string current_ACCESS_CODE;
    std::string current_IP = "192.168.0.1";
    std::int32_t qor_gold_claimed = 1;
    std::string sub_event = "GAME";
    std::string reward_type = "LEVEL_COMPLETE";
    std::string game_name{GameConstanst::GameName};
    std::string game_comment = "Points earned on level complete";

    // Called once the points ad has been watched (or at once for a premium user).
    void ClaimAdsAndCompletionRewards();

    static void RegisterActions();

    template <class V>
    void Fields(V& v) {
        v("api_url", api_url);
        v("apiKey", apiKey);
        v("current_UID", current_UID);
        v("current_IP", current_IP);
        v("qor_gold_claimed", qor_gold_claimed);
        v("sub_event", sub_event);
        v("reward_type", reward_type);
        v("game_name", game_name);
        v("game_comment", game_comment);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine CompleteRewards();
};
