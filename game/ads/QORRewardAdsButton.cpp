/*
 * Answers a watched ad with the backend claim, then hides the button, has the result screen move
 * its buttons back and requests another ad.
 */
#include "game/ads/QORRewardAdsButton.h"

#include "game/online/ClaimAds.h"
#include "game/screens/ResultScene.h"

void QORRewardAdsButton::CompleteReward() {
    if (_claimAds)
        _claimAds->ClaimAdsAndCompletionRewards();
    ClearRuntimeClickActions();
    if (_showAdButton)
        _showAdButton->gameObject()->SetActive(false);
    OnOpenScreen<ResultScene>([](ResultScene& screen) { screen.MoveButtonToOldPosition(); });
    ShowLoadingText();
    LoadAd();
}
