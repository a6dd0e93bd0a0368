#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

// The premium pass of the logged-in account. While the pass is active, rewarded offers grant
// their reward without an ad and the daily and ad rewards are worth 2 points. It checks once
// per instance; its object outlives scene loads until a logout, or the closing of the game's
// Home screen, destroys it so that the next main menu checks again.
class premiumScript : public engine::Behaviour {
public:
    [[nodiscard]] static premiumScript* instance();

    std::string getPremiumAPI;
    std::string apiKey;
    bool isAdDisable = false;
    bool premiumLoaded = false;
    engine::Ref<engine::Text> rewardPremiumText;
    engine::Ref<engine::GameObject> premExpiryObj;
    engine::Ref<engine::GameObject> premExpiryObj1;
    engine::Ref<engine::Text> premExpiryText;
    engine::Ref<engine::Text> premExpiryText1;
    engine::Ref<engine::GameObject> premIcon;
    engine::Ref<engine::GameObject> premIcon1;
    std::int32_t premCount = 0;

    template <class V>
    void Fields(V& v) {
        v("getPremiumAPI", getPremiumAPI);
        v("apiKey", apiKey);
        v("isAdDisable", isAdDisable);
        v("premiumLoaded", premiumLoaded);
        v("rewardPremiumText", rewardPremiumText);
        v("premExpiryObj", premExpiryObj);
        v("premExpiryObj1", premExpiryObj1);
        v("premExpiryText", premExpiryText);
        v("premExpiryText1", premExpiryText1);
        v("premIcon", premIcon);
        v("premIcon1", premIcon1);
        v("premCount", premCount);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine getPremium();
};
