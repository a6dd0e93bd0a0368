// The skin reward's ad button, and a grant that finds its screen gone.

#include <memory>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ScriptedAdService.h"
#include "game/ads/AdContent.h"
#include "game/ads/ScreenAdRewards.h"
#include "game/core/Profile.h"

namespace screen_ads_test {

struct ScriptedAds {
    explicit ScriptedAds(ScreenWorld& screens)
        : ads((RegisterAdContent(),
               engine::Ads::Install(screens.world(),
                                    std::make_unique<engine::ScriptedAdService>()))) {}
    engine::ScriptedAdService& ads;
};

TEST(SkinAdTest, AWatchedAdWearsTheSkinInProgress) {
    ScreenWorld screens;
    ScriptedAds scripted(screens);
    Profile::Instance()->SetSkinProgress(1.0f);
    screens.Load("Gameplay");
    screens.Step(2);
    screens.StartRun();
    screens.Load("RewardSkin", engine::LoadSceneMode::Additive);
    screens.Step(2);
    auto& member = *screens.Find<ClaimSkinAdReward>();
    scripted.ads.CompleteLoad();
    screens.Click(*member._showAdButton);
    EXPECT_FALSE(Profile::Instance()->OwnedSkin(PlayerSkin::Boxer));
    scripted.ads.FinishShow(engine::AdShowCompletion::Completed);
    EXPECT_TRUE(Profile::Instance()->OwnedSkin(PlayerSkin::Boxer));
}

TEST(ClosedScreenAdTest, AGrantWithoutItsScreenIsSkipped) {
    ScreenWorld screens;
    ScriptedAds scripted(screens);
    screens.Load("Gameplay");
    screens.Step(2);
    // A keys button away from any chest room.
    auto* member = engine::GameObject::Create("Keys")->AddComponent<KeysAdReward>();
    screens.Step(2);
    const int keys = Profile::Instance()->KeyAmount();
    member->OnShowComplete(member->_androidAdUnitId, engine::AdShowCompletion::Completed);
    EXPECT_EQ(Profile::Instance()->KeyAmount(), keys);
    // The steps after the grant still run: the next ad is asked for.
    EXPECT_EQ(scripted.ads.loads().size(), 2u);
}

}  // namespace screen_ads_test
