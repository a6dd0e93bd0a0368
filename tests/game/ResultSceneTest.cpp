// The result screen: its timeline, the skin bar, the payouts and where it leads.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/core/Screen.h"
#include "engine/input/Key.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Profile.h"
#include "game/loop/Gameplay.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/ResultScene.h"

namespace result_scene_test {

using ::testing::ElementsAre;

// Eighths are exact in binary, so they make true ties: 12.5 goes down to 12, 37.5 up to 38 and
// 62.5 down to 62. Values above 1 are not capped, as 0.8 + 1/3 gives 113%.
TEST(ResultSceneRules, PercentagesRoundTiesToEven) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0%"},      {0.125f, "12%"},           {0.375f, "38%"}, {0.625f, "62%"},
        {1.0f / 3, "33%"}, {0.8f + 1.0f / 3, "113%"}, {1.0f, "100%"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ResultScene::PercentText(value), text) << value;
    }
}

// The amount falls in a straight line by 1.6 over the whole range: 1 - 1.6 * 0.5 is 0.2. Progress
// outside 0 to 1 is held at the ends, so -0.2 gives 1 and 1.4 gives -0.6.
TEST(ResultSceneRules, FillRunsFromOneAtNoProgressToMinusPointSixAtFull) {
    EXPECT_FLOAT_EQ(ResultScene::FillAmountOf(-0.2f), 1.0f);
    EXPECT_FLOAT_EQ(ResultScene::FillAmountOf(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ResultScene::FillAmountOf(0.5f), 0.2f);
    EXPECT_FLOAT_EQ(ResultScene::FillAmountOf(1.0f), -0.6f);
    EXPECT_FLOAT_EQ(ResultScene::FillAmountOf(1.4f), -0.6f);
}

// The result screen opened on its own, as a preview, at a chosen saved level.
class ResultAlone : public ::testing::Test {
protected:
    // The level is set before loading, since the screen decides on its bar and buttons, and adds
    // the skin progress, as it opens. The reference is valid while the Result scene stays loaded.
    ResultScene& Open(int level) {
        Profile::Instance()->SetLevel(level);
        screens.Load("Result");
        return *screens.Find<ResultScene>();
    }

    ScreenWorld screens;
};

// With no Gameplay scene there is no run to take an amount from, so the label shows the preview's
// "150x5" where a real run shows the product.
TEST_F(ResultAlone, WithoutALevelItShowsThePreviewTextsAndTheWin) {
    ResultScene& result = Open(2);
    EXPECT_EQ(result.gemText->text, "150");
    EXPECT_EQ(result.xGemText->text, "150x5");
    EXPECT_TRUE(result.winGroup->activeSelf());
    EXPECT_FALSE(result.loseGroup->activeSelf());
}

TEST_F(ResultAlone, TheSkinBarStaysHiddenAndStillUpToLevelThree) {
    ResultScene& result = Open(3);
    // Two seconds go past the 1.5 second fill, so a bar that merely started late would be noticed.
    screens.StepSeconds(2.0f);
    EXPECT_FALSE(result.skinProgress->gameObject()->activeSelf());
    EXPECT_EQ(Profile::Instance()->SkinProgress(), 0.0f);
}

TEST_F(ResultAlone, FillsOverOneAndAHalfSecondsThenPopsTheClaimInFromTwoSeconds) {
    ResultScene& result = Open(7);
    // The fill is found by its position in the hierarchy, not by name: four first children down,
    // then the third. Reordering the children of the prefab breaks this path.
    const auto fill =
        result.skinProgress->GetChild(0)->GetChild(0)->GetChild(0)->GetChild(0)->GetChild(2);
    ASSERT_NE(fill, nullptr);
    auto material = fill->gameObject()->GetComponent<engine::MeshRenderer>()->material();
    // One result at level 7 is worth a fifth. The profile has it as soon as the screen opens; the
    // bar only catches up with the stored value.
    EXPECT_FLOAT_EQ(Profile::Instance()->SkinProgress(), 0.2f);

    // Halfway through, the fill lies between its start at 1 and its target, 1 - 1.6 * 0.2 = 0.68.
    // The next 0.8 seconds bring the total to 1.55, just past the end of the fill.
    screens.StepSeconds(0.75f);
    EXPECT_GT(material->GetFloat("_FillAmount"), ResultScene::FillAmountOf(0.2f));
    EXPECT_LT(material->GetFloat("_FillAmount"), 1.0f);
    screens.StepSeconds(0.8f);
    EXPECT_EQ(result.percentText->text, "20%");
    EXPECT_FLOAT_EQ(material->GetFloat("_FillAmount"), ResultScene::FillAmountOf(0.2f));

    // Up to 2.0 s the claim button is nowhere, and Tab does nothing.
    screens.StepSeconds(0.4f);
    EXPECT_EQ(result.gemButton->transform()->localScale(), glm::vec3(0.0f));
    screens.input().TapKey(engine::Key::Tab);
    screens.Step();
    // -1 means that no button is highlighted; Tab is ignored while the claim button has not popped
    // in.
    EXPECT_EQ(result.selectedIndex, -1);
    // At 2.2 s it stands at 1.5 and the keyboard takes over.
    screens.StepSeconds(0.25f);
    EXPECT_TRUE(result.isGemButtonScaled);
    EXPECT_EQ(result.gemButton->transform()->localScale(), glm::vec3(1.5f));
    screens.input().TapKey(engine::Key::Tab);
    screens.Step();
    EXPECT_EQ(result.selectedIndex, 0);
    // The highlight multiplies the resting scale: 1.5 * 1.2 is 1.8.
    EXPECT_FLOAT_EQ(result.gemButton->transform()->localScale().x, 1.5f * 1.2f);
}

// Level 4 earns thirds and level 9 fifths. Progress adds up in the profile across reloads of the
// scene, and the sum must be exactly 1, although repeated float additions need not land there by
// themselves.
TEST(ResultSkinBar, ThreeThirdsOrFiveFifthsFillItExactlyAndSayNewSkin) {
    for (const auto& [level, results] : {std::pair{4, 3}, std::pair{9, 5}}) {
        ScreenWorld world;
        Profile::Instance()->SetLevel(level);
        for (int i = 0; i < results; ++i) {
            world.Load("Result");
            // Long enough for the 1.5 second fill to finish, so the last text is the final one.
            world.StepSeconds(1.6f);
        }
        EXPECT_EQ(Profile::Instance()->SkinProgress(), 1.0f) << level;
        EXPECT_EQ(world.Find<ResultScene>()->percentText->text, "NEW SKIN");
    }
}

// The slot shows when the level leaves 1 on division by 5. Levels 5 and 0 leave 0 and keep it
// hidden.
TEST(ResultPointsSlot, ShowsOnLevelsOneSixEleven) {
    for (const auto& [level, shown] : {std::pair{1, true}, std::pair{5, false}, std::pair{6, true},
                                       std::pair{11, true}, std::pair{0, false}}) {
        ScreenWorld world;
        Profile::Instance()->SetLevel(level);
        world.Load("Result");
        EXPECT_EQ(world.Find<ResultScene>()->adsButton->activeSelf(), shown) << level;
    }
}

// The card's bottom edge and every button shown, on a portrait and a landscape screen, with
// the points slot hidden (level 5) and shown (level 6), where the replay button moves aside.
TEST(ResultLayout, EveryButtonLiesWithinTheCardOrClearBelowIt) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        for (const int level : {5, 6}) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << ", level " << level);
            ScreenWorld world;
            // Set before the scene loads, so the layout is built for this size. The resolution
            // outlives the ScreenWorld, which is why the defaults are put back at the end of the
            // pass.
            engine::Screen::SetResolution(width, height);
            Profile::Instance()->SetLevel(level);
            world.Load("Result");
            // By three seconds the claim button has popped in, so its rectangle is measured at its
            // resting scale and not at zero.
            world.StepSeconds(3.0f);
            const glm::vec2 screen = engine::Screen::size();
            std::optional<engine::Rect> card;
            std::vector<std::pair<std::string, engine::Rect>> buttons;
            for (engine::GameObject* root : world.world().GetSceneAt(0)->GetRootGameObjects()) {
                for (const auto* rect : root->GetComponentsInChildren<engine::RectTransform>()) {
                    if (rect->gameObject()->name() == "CardBottom") {
                        card = rect->ScreenRect(screen);
                    } else if (rect->gameObject()->GetComponent<engine::Button>() != nullptr) {
                        buttons.emplace_back(rect->gameObject()->name(), rect->ScreenRect(screen));
                    }
                }
            }
            ASSERT_TRUE(card.has_value());
            // Guards the loop below, which would pass without checking anything if no buttons were
            // found.
            EXPECT_GE(buttons.size(), 4U);
            for (const auto& [name, rect] : buttons) {
                // Screen y grows upwards and the card is known by its bottom edge, so "within"
                // means at or above that edge and between its sides. "Below" asks for a gap to the
                // edge and for the button to stay on the screen.
                const bool within = rect.y >= card->y && rect.x >= card->x &&
                                    rect.x + rect.width <= card->x + card->width;
                const bool below = rect.y + rect.height < card->y && rect.y >= 0.0f;
                EXPECT_TRUE(within || below) << name << " at " << rect.x << "," << rect.y << " "
                                             << rect.width << "x" << rect.height;
            }
            engine::Screen::SetResolution(engine::Screen::kDefaultWidth,
                                          engine::Screen::kDefaultHeight);
        }
    }
}

// The result screen over a lost attempt of the Gameplay scene that earned 40 coins.
struct LostRun {
    // The earned coins are set before Lose(), so the result screen finds 40 when it opens; the
    // last two steps let it load over the Gameplay scene.
    LostRun() {
        screens.Load("Gameplay");
        screens.Step(2);
        screens.StartRun();
        Gameplay::Instance()->EarnedGem = 40;
        Gameplay::Instance()->Lose();
        screens.Step(2);
    }

    // Looked up at each call and not stored, because routing unloads the Result scene and a kept
    // reference would dangle.
    ResultScene& Result() { return *screens.Find<ResultScene>(); }
    // The scenes left once `action` has routed on.
    std::vector<std::string> After(void (ResultScene::*action)()) {
        (Result().*action)();
        screens.StepSeconds(0.6f);
        return screens.Scenes();
    }

    ScreenWorld screens;
};

class ResultAfterRun : public ::testing::Test, protected LostRun {};

// The second label is the product, 5 * 40 = 200.
TEST_F(ResultAfterRun, ALossShowsItsGroupAndTheAmounts) {
    EXPECT_EQ(Result().gemText->text, "40");
    EXPECT_EQ(Result().xGemText->text, "200");
    EXPECT_FALSE(Result().winGroup->activeSelf());
    EXPECT_TRUE(Result().loseGroup->activeSelf());
}

TEST(ResultRouting, ClosingGoesToTheSkinBarFirstThenTheKeysThenTheNextRun) {
    // The rows give the priority: a full bar wins even with 3 keys, then 3 keys open the chest
    // room, and with 2 keys and a part-filled bar the next run starts.
    struct Case {
        float skinProgress;
        int keys;
        std::vector<std::string> scenes;
    };
    const std::vector<Case> cases = {
        {1.0f, 3, {"Gameplay", "RewardSkin"}},
        {0.4f, 3, {"Gameplay", "ChestRoom"}},
        {0.4f, 2, {"Gameplay", "Home"}},
    };
    for (const Case& c : cases) {
        LostRun run;
        // Set after the run is lost, so these values replace whatever the result screen added when
        // it opened.
        Profile::Instance()->SetSkinProgress(c.skinProgress);
        Profile::Instance()->SetKeyAmount(c.keys);
        EXPECT_EQ(run.After(&ResultScene::Close), c.scenes) << c.skinProgress << " " << c.keys;
    }
}

// The full bar and 5 keys would send Close() elsewhere, which makes going straight to Home
// significant. The coins are checked before any step, so the payment cannot depend on a delay.
TEST_F(ResultAfterRun, ReplayPaysAtOnceAndNeverRoutes) {
    Profile::Instance()->SetSkinProgress(1.0f);
    Profile::Instance()->SetKeyAmount(5);
    Result().OnReplayClicked();
    EXPECT_EQ(Profile::Instance()->Coins(), 40);
    screens.Step(3);
    EXPECT_THAT(screens.Scenes(), ElementsAre("Gameplay", "Home"));
}

TEST_F(ResultAfterRun, TheClaimPaysOnceAfterHalfASecondAndASecondClickDoesNothing) {
    // The claim button stands at its full size from 2.2 seconds on, so it can be clicked now.
    screens.StepSeconds(2.3f);
    engine::Button& claim = *Result().gemButton;
    screens.Click(claim);
    screens.Click(claim);
    // The first click disables both payout buttons at once, before any coins are paid. That keeps
    // the second click, or a switch to the fivefold button, from paying again during the
    // half-second wait.
    EXPECT_FALSE(claim.interactable());
    EXPECT_FALSE(Result().xGemButton->interactable());
    EXPECT_TRUE(Result().gemFX->activeSelf());
    EXPECT_EQ(Profile::Instance()->Coins(), 0);
    screens.StepSeconds(0.5f);
    EXPECT_EQ(Profile::Instance()->Coins(), 40);
    screens.Step(2);
    EXPECT_FALSE(screens.IsLoaded("Result"));
}

TEST_F(ResultAfterRun, FiveTimesTheCoinsCountUpOnTheLabelThenPay) {
    Result().OnXGemClicked();
    std::vector<std::string> shown;
    // The bound of 240 steps ends the loop if the scene never closes. The label is read before
    // each step, since a step may unload the screen that owns it.
    for (int i = 0; i < 240 && screens.IsLoaded("Result"); ++i) {
        shown.push_back(Result().globalGemText->text);
        screens.Step();
    }
    EXPECT_EQ(Profile::Instance()->Coins(), 200);
    EXPECT_EQ(shown.front(), "0");
    EXPECT_GT(std::stoi(shown.back()), 0);
}

TEST_F(ResultAfterRun, SkippingCountsTheLevelAsPassed) {
    const int level = Profile::Instance()->Level();
    // With an empty bar and no keys neither reward screen can come first, so the route leads to
    // Home.
    Profile::Instance()->SetSkinProgress(0.0f);
    Profile::Instance()->SetKeyAmount(0);
    EXPECT_THAT(After(&ResultScene::OnSkipLevelClicked), ElementsAre("Gameplay", "Home"));
    EXPECT_EQ(Profile::Instance()->Level(), level + 1);
}

TEST_F(ResultAfterRun, ReturnClicksTheHighlightEvenWhenItIsNoLongerInteractable) {
    screens.StepSeconds(2.3f);
    screens.input().TapKey(engine::Key::Tab);
    screens.Step();
    // Tab has put the highlight on the claim button, index 0. Disabling both payout buttons shows
    // that Return goes by the highlight and does not ask whether the button can be clicked.
    Result().gemButton->SetInteractable(false);
    Result().xGemButton->SetInteractable(false);
    screens.input().TapKey(engine::Key::Return);
    screens.Step();
    EXPECT_TRUE(Result().gemFX->activeSelf());
    // With nothing selectable Tab removes the highlight and keeps the index.
    for (const auto& button : Result().buttons) {
        button->SetInteractable(false);
    }
    screens.input().TapKey(engine::Key::Tab);
    screens.Step();
    EXPECT_EQ(Result().selectedIndex, 0);
    // The scale drops from the highlighted 1.8 to the resting 1.5 although the index still says 0,
    // so selectedIndex alone does not tell whether a highlight is visible.
    EXPECT_EQ(Result().gemButton->transform()->localScale(), glm::vec3(1.5f));
}

// Lands the chain at once, as reaching the finish does, and waits for the result screen.
void WinByLanding(ScreenWorld& screens) {
    Gameplay::Instance()->Land();
    // Gives up after 1200 steps. Fatal assertions such as the one below need a function returning
    // void, so the helper hands back no result.
    for (int i = 0; i < 60 * 20 && !screens.IsLoaded("Result"); ++i) {
        screens.Step();
    }
    ASSERT_TRUE(screens.IsLoaded("Result"));
    screens.Step();
}

TEST(RatePromptRule, ShowsOnceAfterTheFirstWinAtLevelFiveOrLater) {
    ScreenWorld screens;
    screens.AssignLevel("Levels/Test/Straight");
    Profile::Instance()->SetLevel(4);
    screens.Load("Gameplay");
    screens.Step(2);
    screens.StartRun();
    WinByLanding(screens);
    EXPECT_FALSE(screens.Find<RatePrompt>()->panel->activeSelf());

    // Set outright, so the second run counts as level 5 whatever the first win did to the level.
    Profile::Instance()->SetLevel(5);
    screens.Find<ResultScene>()->OnReplayClicked();
    // These steps bring back Gameplay and unload the old Result scene. Were it still loaded,
    // WinByLanding would stop waiting at once and the test would look at the previous screen.
    screens.Step(3);
    screens.StartRun();
    WinByLanding(screens);
    EXPECT_TRUE(screens.Find<RatePrompt>()->panel->activeSelf());
    EXPECT_TRUE(Profile::Instance()->RateShowed());

    // Never again, however many wins follow.
    screens.Find<ResultScene>()->OnReplayClicked();
    // The prompt is looked up afresh after the reload. RateShowed is stored in the profile, which
    // lives on through the scene change, and so keeps the new panel closed.
    screens.Step(3);
    screens.StartRun();
    WinByLanding(screens);
    EXPECT_FALSE(screens.Find<RatePrompt>()->panel->activeSelf());
}

}  // namespace result_scene_test
