/*
 * Grants each screen button's reward by calling the open screen's own handler, then runs
 * FinishScreenReward for the shared follow-up, which happens even when that screen is not open and
 * nothing was granted.
 */
#include "game/ads/ScreenAdRewards.h"

#include "game/screens/ChestRoom.h"
#include "game/screens/ResultScene.h"
#include "game/screens/RewardSkin.h"

void ClaimSkinAdReward::CompleteReward() {
    OnOpenScreen<RewardSkin>([](RewardSkin& screen) { screen.OnClaimClick(); });
    FinishScreenReward();
}

void GemAdReward::CompleteReward() {
    OnOpenScreen<ResultScene>([](ResultScene& screen) { screen.OnXGemClicked(); });
    FinishScreenReward();
}

void KeysAdReward::CompleteReward() {
    OnOpenScreen<ChestRoom>([](ChestRoom& screen) { screen.Get3Key(); });
    FinishScreenReward();
}

void SkipAdsReward::CompleteReward() {
    OnOpenScreen<ResultScene>([](ResultScene& screen) { screen.OnSkipLevelClicked(); });
    FinishScreenReward();
}
