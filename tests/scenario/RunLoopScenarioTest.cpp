// The whole run loop on the real scenes, as a player goes round it: Home, the run, the
// result screen and where it leads (the next level, the chest room, the skin reward, a
// replay).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/input/Key.h"
#include "game/chain/Baby.h"
#include "game/core/AssetManager.h"
#include "game/core/Profile.h"
#include "game/loop/Gameplay.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/ResultScene.h"

namespace run_loop_scenario_test {

// Longest a run or a screen is waited for, in frames of 1/60 s.
constexpr int kFrameLimit = 60 * 120;
// A point of the game area, away from Home's buttons.
const glm::vec2 kGameArea{270.0f, 600.0f};

class RunLoopScenarioTest : public ::testing::Test {
protected:
    RunLoopScenarioTest() {
        screens.AssignLevel("Levels/Test/Finish");
        screens.Load("Gameplay");
        screens.Step();
    }

    // Waits until `scene` is loaded; fails the test when it never is.
    void WaitFor(const std::string& scene) {
        for (int i = 0; i < kFrameLimit && !screens.IsLoaded(scene); ++i) {
            screens.Step();
        }
        ASSERT_TRUE(screens.IsLoaded(scene)) << scene;
        screens.Step();
    }
    // Taps the game area on Home and runs the attempt until its result screen opens.
    void PlayToResult() {
        WaitFor("Home");
        screens.input().BeginTouch(1, kGameArea);
        screens.Step();
        screens.input().EndTouch(1, kGameArea);
        screens.Step();
        EXPECT_FALSE(screens.IsLoaded("Home"));
        ASSERT_TRUE(Gameplay::Instance()->IsPlaying());
        WaitFor("Result");
    }
    // Clicks `button` once the claim button has popped in.
    void ClickOnResult(const char* button) {
        screens.StepSeconds(ResultScene::kPopInDelay + ResultScene::kPopInDuration + 0.1f);
        screens.Click(screens.ButtonNamed(button));
    }

    ScreenWorld screens;
};

TEST_F(RunLoopScenarioTest, AWonRunIsClaimedAndTheNextLevelStarts) {
    PlayToResult();
    ASSERT_TRUE(Gameplay::Instance()->Finished());
    const int earned = Gameplay::Instance()->EarnedGem;
    EXPECT_GT(earned, 0);
    EXPECT_EQ(screens.Find<ResultScene>()->gemText->text, std::to_string(earned));
    EXPECT_EQ(Profile::Instance()->Level(), 2);

    ClickOnResult("Claim");
    WaitFor("Home");
    EXPECT_EQ(Profile::Instance()->Coins(), earned);
    EXPECT_FALSE(screens.IsLoaded("Result"));
    EXPECT_FALSE(Gameplay::Instance()->IsPlaying());
    EXPECT_FALSE(Gameplay::Instance()->Finished());
}

TEST_F(RunLoopScenarioTest, ThreeKeysLeadToTheChestRoomAndThreeChestsToTheNextRun) {
    PlayToResult();
    Profile::Instance()->SetKeyAmount(3);
    ClickOnResult("Claim");
    WaitFor("ChestRoom");
    const int coins = Profile::Instance()->Coins();
    ChestRoom& room = *screens.Find<ChestRoom>();
    for (int i : {0, 4, 8}) {
        screens.Click(*room.chests[static_cast<std::size_t>(i)]
                           ->gameObject()
                           ->GetComponent<engine::Button>());
    }
    EXPECT_EQ(Profile::Instance()->KeyAmount(), 0);
    EXPECT_GE(Profile::Instance()->Coins(), coins + 150);
    screens.Click(screens.ButtonNamed("Close"));
    WaitFor("Home");
    EXPECT_FALSE(screens.IsLoaded("ChestRoom"));

    // With the keys spent the next result goes straight on to the next run.
    PlayToResult();
    ClickOnResult("Claim");
    WaitFor("Home");
    EXPECT_FALSE(screens.IsLoaded("ChestRoom"));
}

TEST_F(RunLoopScenarioTest, AFullSkinBarLeadsToTheSkinRewardAndTheNextRunWearsIt) {
    Profile::Instance()->SetLevel(4);
    Profile::Instance()->SetSkinProgress(2.0f / 3.0f);
    PlayToResult();
    screens.StepSeconds(ResultScene::kFillDuration + 0.1f);
    EXPECT_EQ(screens.Find<ResultScene>()->percentText->text, "NEW SKIN");
    ClickOnResult("Claim");
    WaitFor("RewardSkin");
    screens.Click(screens.ButtonNamed("Claim"));
    WaitFor("Home");
    const PlayerSkin won = AssetManager::UNLOCK_SKIN_LIST[0];
    EXPECT_EQ(Profile::Instance()->CurrentSkin(), won);
    // The leader of the new run wears the new skin's model.
    const Baby& leader = *Gameplay::Instance()->character->body;
    ASSERT_NE(leader.model.get(), nullptr);
    EXPECT_EQ(leader.model->gameObject()->name().rfind(
                  std::string(AssetManager::SkinName(won)) + "Model", 0),
              0u);
}

TEST_F(RunLoopScenarioTest, ALostRunIsReplayedWithoutRouting) {
    Profile::Instance()->SetKeyAmount(5);
    WaitFor("Home");
    screens.StartRun();
    screens.StepSeconds(1.0f);
    // The test levels hold no obstacle, so the run is lost as a fatal hit loses it.
    Gameplay::Instance()->Lose();
    WaitFor("Result");
    EXPECT_TRUE(screens.Find<ResultScene>()->loseGroup->activeSelf());
    ClickOnResult("Replay");
    WaitFor("Home");
    EXPECT_FALSE(screens.IsLoaded("ChestRoom"));
    EXPECT_EQ(Profile::Instance()->Level(), 1);
    EXPECT_EQ(Profile::Instance()->KeyAmount(), 5);
}

}  // namespace run_loop_scenario_test
