/*
 * Checks the reward claim of the result screen: the amount asked for, the progress sent along and
 * the reset afterwards. The fixture logs a player in, CheckPass sets up the premium state, and
 * Open loads the screen whose ClaimAds then posts to /addReward.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HomeAnswers.h"
#include "HomePanelWorld.h"
#include "engine/core/World.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/Preferences.h"
#include "game/core/Profile.h"
#include "game/online/ClaimAds.h"
#include "game/online/premiumScript.h"

namespace claim_ads_test {

namespace answers = home_answers;

// The result screen's ad reward, with the pass checked by a premium object of its own.
struct ClaimAdsScreen : testing::Test {
    // The coins and the level set here are the 321 and 6 that the claim must report as game data.
    ClaimAdsScreen() {
        world.LogIn(answers::kUid, "CODE-123");
        Profile::Instance()->SetCoins(321);
        Profile::Instance()->SetLevel(6);
    }

    ClaimAds& Open() {
        world.screens.Load("Result");
        world.Step();
        ClaimAds* claim = world.screens.Find<ClaimAds>();
        EXPECT_NE(claim, nullptr);
        return *claim;
    }
    // The answer is queued before the premium object exists, because that object asks for it
    // during the two steps. The expiry lies 86,400 seconds, one day, after kNoon.
    void CheckPass(bool active) {
        client->ScriptAnswer("/getUserPremium", 200,
                             answers::Pass(active, HomePanelWorld::kNoon.count() + 86'400));
        engine::GameObject::Create("Premium")->AddComponent<premiumScript>();
        world.Step(2);
    }
    // Needs at least one request, since back() on an empty list is undefined.
    [[nodiscard]] nlohmann::json LastBody() const {
        return nlohmann::json::parse(client->requests().back().body);
    }

    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    HomePanelWorld world{client, ScriptedHomeSettings()};
};

TEST_F(ClaimAdsScreen, APremiumClaimAsksForTwoPointsAndThePlainOneForOne) {
    CheckPass(true);
    ClaimAds& claim = Open();
    client->ScriptAnswer("/addReward", 200, R"({"success":true})");
    claim.ClaimAdsAndCompletionRewards();
    const nlohmann::json body = LastBody();
    EXPECT_EQ(body["qor_gold_claimed"], 2);
    EXPECT_EQ(body["uid"], answers::kUid) << "the stored login names the user over a run";
    EXPECT_EQ(body["type"], "LEVEL_COMPLETE");
    EXPECT_EQ(body["game_data"]["bramo_ingame_points"], 321);
    EXPECT_EQ(body["game_data"]["bramo_current_level"], 6);
    EXPECT_EQ(body["game_data"]["bramo_exit"], 0);
    EXPECT_EQ(body["game_data"]["bramo_current_version"], 0);
    // The body is read before this step, which lets the answer arrive and puts the amount back
    // from 2 to 1.
    world.Step();
    EXPECT_EQ(claim.qor_gold_claimed, 1);

    // The step completes the removal of the premium object. No answer is queued for the next
    // claim, so it fails.
    engine::Destroy(premiumScript::instance()->gameObject());
    world.Step();
    claim.ClaimAdsAndCompletionRewards();
    EXPECT_EQ(LastBody()["qor_gold_claimed"], 1);
    world.Step();
    EXPECT_EQ(claim.qor_gold_claimed, 1) << "a failed claim resets it too";
}

TEST_F(ClaimAdsScreen, TheResultScreensPointsButtonSendsTheClaim) {
    CheckPass(false);
    Open();
    client->ScriptAnswer("/addReward", 200, R"({"success":true})");
    world.screens.Click(world.screens.ButtonNamed("PointsSlot"));
    ASSERT_FALSE(client->requests().empty());
    EXPECT_EQ(LastBody()["qor_gold_claimed"], 1);
    EXPECT_EQ(LastBody()["comment"], "Points earned on level complete");
}

}  // namespace claim_ads_test
