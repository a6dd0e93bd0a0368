// The result screen's rewarded offers: five times the coins, skipping the level and the
// platform points, with and without a premium pass.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HomeAnswers.h"
#include "HomePanelWorld.h"
#include "ScreenWorld.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/ScriptedAdService.h"
#include "game/account/Backend.h"
#include "game/ads/AdContent.h"
#include "game/ads/AdSettings.h"
#include "game/ads/QORRewardAdsButton.h"
#include "game/ads/ScreenAdRewards.h"
#include "game/ads/TestAdCard.h"
#include "game/core/Profile.h"
#include "game/loop/Gameplay.h"
#include "game/online/premiumScript.h"
#include "game/screens/ResultScene.h"

namespace result_ads_test {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A lost first-level run that earned 40 coins, its result screen's buttons in view, the ad
// service scripted and the backend answering ad claims.
class ResultAdsTest : public ::testing::Test {
protected:
    explicit ResultAdsTest(bool premium = false) {
        client->ScriptAnswer("/addReward", 200, R"({"success":true})");
        if (premium) {
            client->ScriptAnswer("/getUserPremium", 200,
                                 home_answers::Pass(true, HomePanelWorld::kNoon.count() * 2));
        }
        account::Backend::Install(
            std::make_unique<account::Backend>(client, ScriptedHomeSettings()));
        RegisterAdContent();
        ads = &engine::Ads::Install(screens.world(), std::make_unique<engine::ScriptedAdService>());
        screens.Load("Gameplay");
        screens.Step(2);
        engine::GameObject* pass = engine::GameObject::Create("Premium");
        pass->AddComponent<premiumScript>();
        screens.StartRun();
        Gameplay::Instance()->EarnedGem = 40;
        Gameplay::Instance()->Lose();
        screens.StepSeconds(3.0f);
    }
    ~ResultAdsTest() override { account::Backend::Install(nullptr); }

    template <class Member>
    Member& Offer() {
        return *screens.Find<Member>();
    }
    // Presses the member's button and, when an ad shows, watches it to `completion`.
    template <class Member>
    void Press(engine::AdShowCompletion completion = engine::AdShowCompletion::Completed) {
        ads->CompleteLoad();
        screens.Click(*Offer<Member>()._showAdButton);
        ads->FinishShow(completion);
        screens.StepSeconds(2.0f);
    }
    std::vector<std::string> ClaimBodies() const {
        std::vector<std::string> bodies;
        for (const engine::HttpRequest& request : client->requests()) {
            if (request.url.ends_with("/addReward"))
                bodies.push_back(request.body);
        }
        return bodies;
    }

    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    ScreenWorld screens;
    engine::ScriptedAdService* ads = nullptr;
};

TEST_F(ResultAdsTest, AWatchedAdPaysFiveTimesTheCoins) {
    const int before = Profile::Instance()->Coins();
    // Every offer asked for its first ad; the gem button's is the oldest.
    ASSERT_FALSE(ads->loads().empty());
    Press<GemAdReward>();
    EXPECT_EQ(Profile::Instance()->Coins(), before + 200);
}

TEST_F(ResultAdsTest, ASkippedAdGrantsNothing) {
    const int before = Profile::Instance()->Coins();
    Press<GemAdReward>(engine::AdShowCompletion::Skipped);
    EXPECT_EQ(Profile::Instance()->Coins(), before);
    EXPECT_TRUE(screens.IsLoaded("Result"));
}

TEST_F(ResultAdsTest, ThePointsAdClaimsOnePointAndTheButtonGoes) {
    auto& points = Offer<QORRewardAdsButton>();
    // Loads are answered oldest first; make sure the points button's ad is the one ready.
    points.OnAdLoaded(points._adQORUnitId);
    screens.Click(*points._showAdButton);
    ads->FinishShow(engine::AdShowCompletion::Completed);
    screens.Step(2);
    ASSERT_EQ(ClaimBodies().size(), 1u);
    EXPECT_THAT(ClaimBodies()[0], HasSubstr(R"("qor_gold_claimed":1)"));
    EXPECT_FALSE(points._showAdButton->gameObject()->activeSelf());
}

TEST_F(ResultAdsTest, AWatchedSkipAdPassesTheLevelAndAsksForNoAdAfterTheShow) {
    const int level = Profile::Instance()->Level();
    auto& skip = Offer<SkipAdsReward>();
    skip.OnAdLoaded(skip._adSkipUnitId);
    screens.Click(*skip._showAdButton);
    const std::size_t loadsAfterShow = ads->loads().size();
    ads->FinishShow(engine::AdShowCompletion::Completed);
    EXPECT_EQ(Profile::Instance()->Level(), level + 1);
    // Only the reward asks for the next ad.
    EXPECT_EQ(ads->loads().size(), loadsAfterShow + 1);
}

class PremiumResultAdsTest : public ResultAdsTest {
protected:
    PremiumResultAdsTest() : ResultAdsTest(true) {}
};

TEST_F(PremiumResultAdsTest, APassGrantsAtOnceWithoutAnAd) {
    ASSERT_TRUE(premiumScript::instance()->isAdDisable);
    // The buttons still wait for their first ad before they can be pressed.
    while (ads->CompleteLoad()) {
    }
    const int before = Profile::Instance()->Coins();
    screens.Click(*Offer<QORRewardAdsButton>()._showAdButton);
    screens.Step(2);
    ASSERT_EQ(ClaimBodies().size(), 1u);
    EXPECT_THAT(ClaimBodies()[0], HasSubstr(R"("qor_gold_claimed":2)"));
    EXPECT_FALSE(Offer<QORRewardAdsButton>()._showAdButton->gameObject()->activeSelf());

    screens.Click(*Offer<GemAdReward>()._showAdButton);
    screens.StepSeconds(2.0f);
    EXPECT_EQ(Profile::Instance()->Coins(), before + 200);
    EXPECT_THAT(ads->shows(), IsEmpty());
}

}  // namespace result_ads_test

namespace result_ads_test {

// The whole way with the game's own ad service: a won level, the five-times ad watched on
// its card to the end, the coins paid and the next level started.
TEST(LocalAdsScenario, AWonLevelsFiveTimesAdPaysAndLeadsOn) {
    ScreenWorld screens;
    RegisterAdContent();
    AdSettings& settings = AdSettingsOf(screens.world());
    settings.load_seconds = 0.2f;
    settings.ad_seconds = 3.0f;
    engine::Ads::Install(screens.world(),
                         std::make_unique<engine::LocalAdService>(settings.local()));
    TestAdCard& card = TestAdCard::Install(screens.world());
    screens.Load("Gameplay");
    screens.Step(2);
    screens.StartRun();
    Gameplay::Instance()->EarnedGem = 30;
    const int level = Profile::Instance()->Level();
    Gameplay::Instance()->Win();
    screens.StepSeconds(3.0f);
    const int coins = Profile::Instance()->Coins();

    auto& gems = *screens.Find<GemAdReward>();
    ASSERT_TRUE(gems._showAdButton->interactable());
    screens.Click(*gems._showAdButton);
    screens.Step(2);
    ASSERT_TRUE(card.cover->activeSelf());
    screens.StepSeconds(3.1f);
    ASSERT_TRUE(card.close->gameObject()->activeSelf());
    screens.Click(*card.close);
    screens.StepSeconds(3.0f);
    EXPECT_FALSE(card.cover->activeSelf());
    EXPECT_EQ(Profile::Instance()->Coins(), coins + 150);
    EXPECT_EQ(Profile::Instance()->Level(), level + 1);
    EXPECT_FALSE(screens.IsLoaded("Result"));
}

}  // namespace result_ads_test
