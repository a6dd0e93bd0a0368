#pragma once

#include <string>

#include "game/ads/RewardedAdButton.h"
#include "game/online/FirebaseRewardSystem.h"

// The daily reward's ad button on the home panel. It relies on the ad manager to start the
// service and keeps its button as authored until then; a reward is the daily claim.
class ClaimRewardAdsButton : public RewardedAdButton {
public:
    ClaimRewardAdsButton() : RewardedAdButton({.startsService = false, .loadsAfterShow = false}) {}

    engine::Ref<FirebaseRewardSystem> _firebaseRewardSystem;
    // Shown after the claim.
    engine::Ref<engine::GameObject> loadingQORPanel;
    std::string _adDailyClaimUnitId;

    template <class V>
    void Fields(V& v) {
        v("_showAdButton", _showAdButton);
        v("_androidAdUnitId", _androidAdUnitId);
        v("_iOSAdUnitId", _iOSAdUnitId);
        v("_firebaseRewardSystem", _firebaseRewardSystem);
        v("loadingAdsPanel", loadingAdsPanel);
        v("loadingQORPanel", loadingQORPanel);
        v("loadingAdsText", loadingAdsText);
        v("_adDailyClaimUnitId", _adDailyClaimUnitId);
        v("adLoaded", adLoaded);
    }

protected:
    std::string& unit() override { return _adDailyClaimUnitId; }
    void CompleteReward() override;
    void PremiumReward() override;

private:
    void Claim();
};
