/*
 * Plays a player's path from the login scene to the home panel and its claims, with requests going
 * to a reference backend on loopback. LogIn launches the device, ties the game's clock to the
 * backend's and waits until the panel has its data; Claim then waits for the panel to show the new
 * total. How many frames an answer takes is not fixed, so the tests wait for conditions with
 * StepUntil. A test moves time by setting `backend.now`, which the game's clock reads.
 */
#include <chrono>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "LoginDevice.h"
#include "LoopbackBackend.h"
#include "engine/core/World.h"
#include "engine/fields/JsonFields.h"
#include "game/account/Answers.h"
#include "game/loop/GameContent.h"
#include "game/online/ClaimAds.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/UtcClock.h"
#include "game/online/premiumScript.h"
#include "game/screens/ScreenContent.h"

namespace home_scenario_test {

constexpr glm::vec4 kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr std::int64_t kSecondsToMidnight = 12 * 3600;

// A player logs in through the login scene and lands on the home panel, against the
// reference backend on loopback; the game's UTC clock is the backend's.
struct HomeScenario : testing::Test {
    HomeScenario() : device(backend.client, backend.backend->settings()) {
        static const bool registered = [] {
            RegisterGameContent();
            RegisterScreenContent();
            return true;
        }();
        static_cast<void>(registered);
    }

    void LogIn(const LoopbackBackend::User& user, const std::string& email) {
        device.Launch();
        // Installed once Launch has run, as it needs the device's world, and before the login, so
        // that the home panel starts with the backend's time.
        UtcClock::Install(*device.world, [this] {
            return UtcClock::TimePoint{std::chrono::seconds(backend.now.load())};
        });
        device.login().emailInputField->SetText(email);
        device.login().codeInputField->SetText(user.code);
        device.login().Login();
        // A failed ASSERT leaves only this helper; the test body goes on.
        ASSERT_TRUE(device.StepUntil([&] { return device.SceneName() == "MainMenu"; }));
        // The panel may not exist yet, hence the null check. Waiting for Claim Now makes this
        // helper fit only for a user who has not claimed on the current day.
        ASSERT_TRUE(device.StepUntil([&] {
            const FirebaseRewardSystem* home = FirebaseRewardSystem::instance();
            return home != nullptr && home->profileLoaded && home->goldLoaded &&
                   home->pictureLoaded && home->leaderboardLoaded &&
                   home->timerText->text == "Claim Now";
        }));
        // The panels follow the data in the next frame.
        device.Step();
    }
    FirebaseRewardSystem& home() const { return *FirebaseRewardSystem::instance(); }
    // The whole text must match, so 12:00:00 passes, while Claim Now or Claiming does not.
    bool Counting() const {
        static const std::regex span("\\d\\d:\\d\\d:\\d\\d");
        return std::regex_match(home().timerText->text, span);
    }
    // The user's all-time points as the backend counts them.
    std::int32_t PointsOf(const std::string& uid) {
        const engine::HttpResponse response = backend.Await(
            backend.backend->Get("/getUserPointsById", {{"uid", uid}}, account::ApiKey::Platform));
        account::UserQORGold gold;
        // EXPECT is used since ASSERT cannot leave a function that returns a value; after a failed
        // parse the number returned means nothing.
        EXPECT_TRUE(engine::FromJson(response.body, gold).ok()) << response.body;
        return gold.document.all_time_qor_gold_with_bonuses;
    }
    // `points` is the total expected after the claim, not the amount claimed. The panels are
    // closed at the end so that a claimPanel still open cannot satisfy the next call's wait.
    void Claim(const std::string& points) {
        home().DailyClaimRewards();
        ASSERT_TRUE(device.StepUntil([&] {
            return home().claimPanel->activeSelf() && Counting() && home().cointTMP->text == points;
        }));
        home().CloseClaimPanels();
    }

    // Declared before `device`, whose constructor takes its client and settings; members are built
    // in this order.
    LoopbackBackend backend;
    LoginDevice device;
};

TEST_F(HomeScenario, APlayerSeesTheirProfileClaimsAndClaimsAgainAfterMidnight) {
    const LoopbackBackend::User ada = backend.Register("ada@example.com");
    for (const auto& [email, points] :
         {std::pair{"bo@example.com", 8}, {"cy@example.com", 5}, std::pair{"di@example.com", 2}}) {
        ASSERT_TRUE(
            backend.server->points().GrantPoints(backend.Register(email).uid, points, "bramo", 0));
    }
    // Four points put the player third behind 8 and 5, and two claims of one point each then lead
    // to 5 and 6.
    ASSERT_TRUE(backend.server->points().GrantPoints(ada.uid, 4, "bramo", 0));
    const LogCapture log;
    LogIn(ada, "ada@example.com");

    FirebaseRewardSystem& panel = home();
    EXPECT_TRUE(panel.welcomePanel->activeSelf());
    EXPECT_EQ(panel.meUIDTxt->text, ada.uid);
    EXPECT_EQ(panel.welcomeEmailTxt->text, "ada@example.com");
    EXPECT_EQ(panel.cointTMP->text, "4");
    ASSERT_NE(panel.welcomeProfilePic->sprite, nullptr);
    EXPECT_EQ(panel.welcomeProfilePic->sprite->width(), 80) << "the backend's own picture";
    // 8, 5, 4, 2: the player is third, and only that row stands out.
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(panel.leaderboard_userID_AllTime[row]->color == kYellow, row == 2) << row;
    }
    EXPECT_EQ(panel.leaderboard_playerRank_AllTime->text, "#3");
    EXPECT_EQ(panel.leaderboard_userID_AllTime[4]->text, "-");

    panel.OnClickClose();
    Claim("5");
    EXPECT_EQ(panel.timerText->text, "12:00:00") << "noon: twelve hours to go";
    EXPECT_FALSE(panel.claimedButton->interactable());

    // The game's clock follows this value, so the open panel reaches midnight without a new login.
    backend.now = LoopbackBackend::kStart + kSecondsToMidnight;
    ASSERT_TRUE(device.StepUntil([&] { return panel.timerText->text == "Claim Now"; }));
    EXPECT_TRUE(panel.claimedButton->interactable());
    Claim("6");
    EXPECT_EQ(PointsOf(ada.uid), 6);
    // The user refresh after each claim asks by access code, which no log line shows.
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find(ada.code), std::string::npos) << message;
    }
}

TEST_F(HomeScenario, APremiumPlayersDailyAndAdClaimsAreWorthTwo) {
    const LoopbackBackend::User ada = backend.Register("ada@example.com");
    ASSERT_TRUE(backend.server->points().GrantPass(ada.uid, 30));
    LogIn(ada, "ada@example.com");
    const premiumScript& premium = *premiumScript::instance();
    // LogIn does not wait for the pass, so the test does.
    ASSERT_TRUE(device.StepUntil([&] { return premium.premiumLoaded; }));
    EXPECT_TRUE(premium.isAdDisable);
    EXPECT_EQ(premium.rewardPremiumText->text, "2 QORGOLDS");
    EXPECT_TRUE(premium.premIcon->activeSelf());
    EXPECT_FALSE(premium.premExpiryText->text.empty());

    home().OnClickClose();
    Claim("2");
    device.world->LoadScene("Result", engine::LoadSceneMode::Additive);
    device.Step(2);
    ClaimAds* ad = device.world->FindObjectOfType<ClaimAds>();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->current_UID, ada.uid);
    ad->ClaimAdsAndCompletionRewards();
    ASSERT_TRUE(device.StepUntil([&] { return ad->qor_gold_claimed == 1; }));
    // No points were granted beforehand: the daily claim brings 2 and the ad claim 2 more, though
    // qor_gold_claimed reads 1.
    EXPECT_EQ(PointsOf(ada.uid), 4);
}

}  // namespace home_scenario_test
