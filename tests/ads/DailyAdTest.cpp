// The daily reward's ad button on the home panel.

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HomeAnswers.h"
#include "HomePanelWorld.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScriptedAdService.h"
#include "game/ads/AdContent.h"
#include "game/ads/ClaimRewardAdsButton.h"

namespace daily_ad_test {

using ::testing::IsEmpty;

// Opens the home panel for a logged-in user, with the backend's answers and the ad service both
// scripted, so a test decides how a viewing ends and then counts the claims sent.
class DailyAdTest : public ::testing::Test {
protected:
    // The answers, the ad service, the login and the AdLoaded preference are all in place before
    // Open(), so the panel finds them when it starts.
    DailyAdTest() {
        client->ScriptAnswer("/getGameDataForUser", 404, "{}");
        client->ScriptAnswer("/addDailyReward", 200, R"({"success":true,"msg":"claimed"})");
        RegisterAdContent();
        ads = &engine::Ads::Install(world.screens.world(),
                                    std::make_unique<engine::ScriptedAdService>());
        world.LogIn(home_answers::kUid, "CODE-123", false);
        engine::Preferences::SetInt("AdLoaded", 1);
        world.Open();
        world.StepSeconds(1.5f);
    }

    // Counts claims sent, whatever the answer. Matching the end of the URL leaves the server's
    // base address out of it.
    [[nodiscard]] int Claims() const {
        int claims = 0;
        for (const engine::HttpRequest& request : client->requests()) {
            claims += request.url.ends_with("/addDailyReward") ? 1 : 0;
        }
        return claims;
    }
    // The button's click, as the player's press makes it (the panel's loading overlay, over
    // a profile this test does not answer, keeps the pointer off it).
    void Press() { Member()._showAdButton->onClick.Invoke(); }
    ClaimRewardAdsButton& Member() { return *world.screens.Find<ClaimRewardAdsButton>(); }

    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    // Declared after `client`, which it is built from: members are initialized in the order of
    // declaration.
    HomePanelWorld world{client, ScriptedHomeSettings()};
    engine::ScriptedAdService* ads = nullptr;
};

TEST_F(DailyAdTest, LeavesTheServiceToTheAdManagerAndClaimsAfterAWatchedAd) {
    // No start is recorded but one load is: the button asks for its ad without starting the
    // service itself.
    EXPECT_THAT(ads->starts(), IsEmpty());
    ASSERT_EQ(ads->loads().size(), 1u);
    ads->CompleteLoad();
    ASSERT_TRUE(Member()._showAdButton->interactable());
    Press();
    EXPECT_EQ(ads->shows().size(), 1u);
    // It asks for no new ad after a show, nor after the claim.
    EXPECT_EQ(ads->loads().size(), 1u);
    // Showing the ad is not enough; the claim goes out only once the viewing is reported as
    // completed.
    EXPECT_EQ(Claims(), 0);

    ads->FinishShow(engine::AdShowCompletion::Completed);
    EXPECT_EQ(Claims(), 1);
    EXPECT_TRUE(Member().loadingQORPanel->activeSelf());
    EXPECT_TRUE(Member()._showAdButton->interactable());
    // The claim removes the preference, while a skipped ad leaves it in place, as the next test
    // checks.
    EXPECT_FALSE(engine::Preferences::HasKey("AdLoaded"));
    EXPECT_EQ(ads->loads().size(), 1u);
}

TEST_F(DailyAdTest, ASkippedAdClaimsNothing) {
    ads->CompleteLoad();
    Press();
    ads->FinishShow(engine::AdShowCompletion::Skipped);
    // Two more steps give a claim sent late the chance to show up before the count is checked.
    world.Step(2);
    EXPECT_EQ(Claims(), 0);
    EXPECT_TRUE(engine::Preferences::HasKey("AdLoaded"));
}

}  // namespace daily_ad_test
