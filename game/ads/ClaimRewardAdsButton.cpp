/*
 * Grants the daily claim after a watched ad or straight away with a premium pass; only the ad path
 * also deletes the "AdLoaded" preference.
 */
#include "game/ads/ClaimRewardAdsButton.h"

#include "engine/platform/Preferences.h"
#include "game/online/FirebaseRewardSystem.h"

void ClaimRewardAdsButton::Claim() {
    if (_firebaseRewardSystem)
        _firebaseRewardSystem->DailyClaimRewards();
    if (loadingQORPanel)
        loadingQORPanel->SetActive(true);
    // ShowAd disabled the button before showing the ad.
    if (_showAdButton)
        _showAdButton->SetInteractable(true);
    ClearRuntimeClickActions();
}

void ClaimRewardAdsButton::CompleteReward() {
    Claim();
    engine::Preferences::DeleteKey("AdLoaded");
}

void ClaimRewardAdsButton::PremiumReward() {
    Claim();
}
