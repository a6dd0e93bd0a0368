// The rewarded-ad buttons on the screens, against the scripted ad service.

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScreenWorld.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ScriptedAdService.h"
#include "game/ads/AdContent.h"
#include "game/ads/AdSettings.h"
#include "game/ads/ScreenAdRewards.h"
#include "game/core/Profile.h"
#include "game/loop/Gameplay.h"
#include "game/screens/ChestRoom.h"

namespace rewarded_ad_button_test {

using ::testing::Contains;
using ::testing::ElementsAre;

// The unit the button is expected to load and show. The expected log texts below spell it out
// again, so they must change with it.
constexpr const char* kUnit = "Rewarded_Android";

// The chest room over a level with its three keys spent, so that it offers three more
// through the scripted ad service.
class KeysAdTest : public ::testing::Test {
protected:
    // `ads` is a reference and has to be bound here. Install runs before the scenes load, so their
    // buttons find the scripted service from the start.
    KeysAdTest() : ads(Install(screens)) {
        screens.Load("Gameplay");
        screens.Step(2);
        screens.StartRun();
        screens.Load("ChestRoom", engine::LoadSceneMode::Additive);
        screens.Step(2);
        for (int opened = 0; opened < 3; ++opened)
            OpenNextChest();
        screens.Step(2);
    }

    // Clicks the first chest whose closed object is still active, so repeated calls open one after
    // another. FAIL() returns from the function it stands in, which must return void and cannot be
    // a constructor; after a failure here the constructor still carries on.
    void OpenNextChest() {
        for (const auto& chest : screens.Find<ChestRoom>()->chests) {
            if (chest->chest()->activeSelf()) {
                screens.Click(*chest->gameObject()->GetComponent<engine::Button>());
                return;
            }
        }
        FAIL() << "no closed chest left";
    }

    // Static because it runs while the fixture's members are still being initialized; it may use
    // only the world passed in.
    static engine::ScriptedAdService& Install(ScreenWorld& screens) {
        RegisterAdContent();
        return engine::Ads::Install(screens.world(), std::make_unique<engine::ScriptedAdService>());
    }

    KeysAdReward& Member() { return *screens.Find<KeysAdReward>(); }
    engine::Button& Button() { return *Member()._showAdButton; }
    static int Keys() { return Profile::Instance()->KeyAmount(); }

    // Must stay above `ads`, whose initializer already uses this world.
    ScreenWorld screens;
    engine::ScriptedAdService& ads;
};

TEST_F(KeysAdTest, StartsTheServiceAndWaitsDisabledForItsFirstAd) {
    ASSERT_EQ(ads.starts().size(), 1u);
    EXPECT_EQ(ads.starts()[0].gameId, WorldAdSettings().game_id);
    EXPECT_TRUE(ads.starts()[0].testMode);
    EXPECT_THAT(ads.loads(), ElementsAre(kUnit));
    EXPECT_FALSE(Button().interactable());
    EXPECT_FALSE(Member().adLoaded);

    ads.CompleteLoad();
    EXPECT_TRUE(Button().interactable());
    EXPECT_TRUE(Member().adLoaded);
}

TEST_F(KeysAdTest, ALoadOfAnotherUnitIsIgnored) {
    // The handler is called directly, as the service would for a different unit. The button must
    // compare the id, or it would become pressable with no ad of its own ready.
    Member().OnAdLoaded("Rewarded_iOS");
    EXPECT_FALSE(Button().interactable());
    EXPECT_FALSE(Member().adLoaded);
}

TEST_F(KeysAdTest, ACompletedViewingGrantsThreeKeysOnceAndAsksForTheNextAd) {
    ads.CompleteLoad();
    const int before = Keys();
    screens.Click(Button());
    EXPECT_THAT(ads.shows(), ElementsAre(kUnit));
    EXPECT_FALSE(Button().interactable());
    // The next ad is asked for as soon as this one shows.
    EXPECT_EQ(ads.loads().size(), 2u);
    EXPECT_EQ(Keys(), before);

    ads.FinishShow(engine::AdShowCompletion::Completed);
    EXPECT_EQ(Keys(), before + 3);
    // Three loads by now: one at the start, one when the ad showed and one after the grant.
    EXPECT_EQ(ads.loads().size(), 3u);
    EXPECT_EQ(Member().loadingAdsText->text, "Loading...");
}

TEST_F(KeysAdTest, ASkippedViewingGrantsNothingAndTheButtonWaitsForTheNextLoad) {
    ads.CompleteLoad();
    const int before = Keys();
    screens.Click(Button());
    ads.FinishShow(engine::AdShowCompletion::Skipped);
    EXPECT_EQ(Keys(), before);
    EXPECT_FALSE(Button().interactable());
    // Answers the load that was asked for when the skipped ad showed; no further request is needed
    // to make the button usable again.
    ads.CompleteLoad();
    EXPECT_TRUE(Button().interactable());
}

TEST_F(KeysAdTest, APressBeforeAnyAdShowsTheWaitingPanelForThreeSeconds) {
    // Called directly because the button is still disabled at this point, so a click would not get
    // through.
    Member().ShowAd();
    EXPECT_TRUE(ads.shows().empty());
    // The early press asks for an ad again, on top of the load made at the start.
    EXPECT_EQ(ads.loads().size(), 2u);
    engine::GameObject& panel = *Member().loadingAdsPanel;
    screens.Step();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_NE(Member().loadingAdsText->text, "Ad is not ready");
    // The text changes about one second after the press. The 2.0 seconds that follow bring the
    // total to just over three, by when the panel has closed.
    screens.StepSeconds(1.05f);
    EXPECT_EQ(Member().loadingAdsText->text, "Ad is not ready");
    EXPECT_TRUE(panel.activeSelf());
    screens.StepSeconds(2.0f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(Member().loadingAdsText->text, "Ad is not ready");
}

TEST_F(KeysAdTest, FailuresAreLoggedAndChangeNothing) {
    LogCapture log;
    ads.FailLoad(engine::AdLoadError::NoFill, "nothing to show");
    EXPECT_THAT(log.Warnings(),
                Contains("Error loading Ad Unit Rewarded_Android: NO_FILL - nothing to show"));
    EXPECT_FALSE(Member().adLoaded);
    // A failed load is not retried by itself, which is why LoadAd is called by hand below before
    // there is another load to complete.
    EXPECT_EQ(ads.loads().size(), 1u);

    Member().LoadAd();
    ads.CompleteLoad();
    Member().ShowAd();
    ads.FailShow(engine::AdShowError::NotReady, "gone");
    EXPECT_THAT(log.Warnings(),
                Contains("Error showing Ad Unit Rewarded_Android: NOT_READY - gone"));
    // A failed show leaves the flag set, unlike a failed load, which never sets it.
    EXPECT_TRUE(Member().adLoaded);
}

// Code that adds its own listener to this button has to add it again after a grant.
TEST_F(KeysAdTest, RunTimeClickActionsAreClearedAfterAGrant) {
    ads.CompleteLoad();
    int extra = 0;
    Button().onClick.AddListener([&] { ++extra; });
    Member().ShowAd();
    ads.FinishShow(engine::AdShowCompletion::Completed);
    EXPECT_EQ(Button().onClick.listenerCount(), 0u);
    // The scene's own action stays.
    EXPECT_EQ(Button().onClick.bound.size(), 1u);
}

}  // namespace rewarded_ad_button_test
