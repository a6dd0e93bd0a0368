/*
 * Holds the fields of a reward claim, which a scene can fill through Fields, and the button that
 * sends them. The values below are defaults for whatever the scene leaves out.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"

// A button that reports a finished level to the platform as a points reward.
class LevelRewardManager : public engine::Behaviour {
public:
    // Overwritten in Awake, so a value stored in the scene has no effect.
    std::string url;
    // Set on the scene object.
    std::string uid;
    std::int32_t qor_gold_claimed = 1;
    std::string ip_address = "192.168.0.1";
    std::string sub_event = "GAME";
    std::string type = "LEVEL_COMPLETE";
    std::string game_name = "kesh_torvo";
    std::string comment = "Points earned on level complete";
    engine::Ref<engine::Button> claimRewardButton;

    void ClaimReward();

    template <class V>
    void Fields(V& v) {
        v("url", url);
        v("uid", uid);
        v("qor_gold_claimed", qor_gold_claimed);
        v("ip_address", ip_address);
        v("sub_event", sub_event);
        v("type", type);
        v("game_name", game_name);
        v("comment", comment);
        v("claimRewardButton", claimRewardButton);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    // Takes the body by value because the coroutine is suspended during the request, after
    // ClaimReward has returned; a reference would dangle.
    engine::Routine SendReward(std::string body);
};
