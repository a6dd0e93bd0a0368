#pragma once

#include <string>

#include "game/ads/RewardedAdButton.h"
#include "game/online/ClaimAds.h"

// The result screen's points-for-ad button: a reward is the ad claim to the backend, after
// which the button goes away and the result screen's buttons move back.
class QORRewardAdsButton : public RewardedAdButton {
public:
    QORRewardAdsButton() : RewardedAdButton({}) {}

    std::string _adQORUnitId;
    engine::Ref<ClaimAds> _claimAds;
    // Not used.
    engine::Ref<engine::Text> getTextButton;

    template <class V>
    void Fields(V& v) {
        v("_showAdButton", _showAdButton);
        v("_androidAdUnitId", _androidAdUnitId);
        v("_iOSAdUnitId", _iOSAdUnitId);
        v("_adQORUnitId", _adQORUnitId);
        v("_claimAds", _claimAds);
        v("getTextButton", getTextButton);
        v("loadingAdsPanel", loadingAdsPanel);
        v("loadingAdsText", loadingAdsText);
        v("adLoaded", adLoaded);
    }

protected:
    std::string& unit() override { return _adQORUnitId; }
    void CompleteReward() override;
};
