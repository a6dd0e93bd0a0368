// The Home screen over a freshly started level, and the main menu it leads to.

#include <string>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/input/Key.h"
#include "engine/platform/Preferences.h"
#include "game/core/Profile.h"
#include "game/loop/Gameplay.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/screens/HomeScene.h"
#include "game/screens/MainMenu.h"

namespace home_scene_test {

// A point of the game area, below the level caption and above the menu button.
const glm::vec2 kGameArea{270.0f, 600.0f};

// Starts each test with the level loaded and Home open over it, before any input. Input given
// through the screens takes effect in the next Step, and a change of scene shows one Step later.
class HomeSceneTest : public ::testing::Test {
protected:
    HomeSceneTest() {
        // Set before the level loads, so that Home finds the amount when it opens.
        Profile::Instance()->SetCoins(1234567);
        screens.Load("Gameplay");
        // The level's start opens Home, which loads on the next frame.
        screens.Step(2);
    }

    // Looks Home up anew at each call, since a step can unload it. It throws because a fatal gtest
    // assertion cannot be used in a function that returns a value.
    HomeScene& Home() {
        HomeScene* home = screens.Find<HomeScene>();
        if (home == nullptr) {
            throw std::logic_error("no Home screen");
        }
        return *home;
    }
    static bool Playing() { return Gameplay::Instance()->IsPlaying(); }

    ScreenWorld screens;
};

TEST_F(HomeSceneTest, ShowsTheLevelAndEveryDigitOfTheCoins) {
    EXPECT_EQ(Home().levelText->text, "LEVEL 1");
    EXPECT_EQ(Home().globalGemText->text, "1234567");
    // No step follows, so the label has to change with the profile at once and not on the next
    // frame.
    Profile::Instance()->SetCoins(0);
    EXPECT_EQ(Home().globalGemText->text, "0");
}

// Each case runs in a ScreenWorld of its own, so a run started by one input cannot count for the
// next. The first step starts the run and the second one unloads Home.
TEST_F(HomeSceneTest, ATouchOrSteeringKeyStartsTheRunOnce) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*start)(engine::ScriptedInput&);
    };
    const Case cases[] = {
        {"held mouse button",
         [](engine::ScriptedInput& in) {
             in.MovePointer(kGameArea);
             in.PressButton();
         }},
        {"resting finger", [](engine::ScriptedInput& in) { in.BeginTouch(3, kGameArea); }},
        {"right arrow", [](engine::ScriptedInput& in) { in.TapKey(engine::Key::Right); }},
        {"A key", [](engine::ScriptedInput& in) { in.TapKey(engine::Key::A); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWorld world;
        world.Load("Gameplay");
        world.Step(2);
        ASSERT_TRUE(world.IsLoaded("Home"));
        c.start(world.input());
        world.Step();
        EXPECT_TRUE(world.Find<HomeScene>()->clicked);
        EXPECT_TRUE(Gameplay::Instance()->IsPlaying());
        world.Step();
        EXPECT_FALSE(world.IsLoaded("Home"));
    }
}

TEST_F(HomeSceneTest, AHeldButtonStartsOnItsFirstFrameAndTheLatchIgnoresTheRest) {
    // The pointer is moved first, so that the press lands on the game area and not on a button.
    screens.input().MovePointer(kGameArea);
    screens.input().PressButton();
    screens.Step();
    ASSERT_TRUE(Home().clicked);
    ASSERT_TRUE(Playing());
    // Still held, and Escape in the frame after the start: ignored until Home is gone.
    screens.input().TapKey(engine::Key::Escape);
    // The button is never released, so this frame sees it held again. The latch set by the start
    // must keep both it and Escape from acting.
    screens.Step();
    EXPECT_FALSE(screens.IsLoaded("MainMenu"));
    EXPECT_TRUE(Playing());
}

// The same press that would start a run over the game area belongs to the button here.
TEST_F(HomeSceneTest, ATapOnAHomeButtonRunsItsActionInsteadOfStartingTheRun) {
    screens.Click(screens.ButtonNamed("NoAds"));
    EXPECT_TRUE(Profile::Instance()->NoAds());
    EXPECT_FALSE(Home().clicked);
    EXPECT_FALSE(Playing());
}

TEST_F(HomeSceneTest, EscapeBeforeTheStartLeavesForTheMenuWithOneUpload) {
    screens.Step(3);
    // Taken as a baseline, so that only the uploads of the Escape frame count.
    const int before = screens.uploads();
    screens.input().TapKey(engine::Key::Escape);
    screens.Step();
    // Checked between the two steps: the upload belongs to the frame of the key press, before the
    // menu replaces the level and Home.
    EXPECT_EQ(screens.uploads(), before + 1);
    screens.Step();
    EXPECT_EQ(screens.Scenes(), std::vector<std::string>{"MainMenu"});
}

// Both keys fall in one frame, so the start does not swallow Escape. One frame later it would, as
// the test of the held button shows.
TEST_F(HomeSceneTest, EscapeInTheFrameOfTheStartStillLeaves) {
    screens.input().TapKey(engine::Key::Left);
    screens.input().TapKey(engine::Key::Escape);
    screens.Step(2);
    EXPECT_EQ(screens.Scenes(), std::vector<std::string>{"MainMenu"});
}

TEST_F(HomeSceneTest, MenuModeOnlyHandlesEscape) {
    // With this flag set, neither the key nor the touch below may start the run, though each does
    // so without it.
    Home().menu = true;
    screens.input().TapKey(engine::Key::Right);
    screens.input().BeginTouch(1, kGameArea);
    screens.Step();
    EXPECT_FALSE(Home().clicked);
    EXPECT_FALSE(Playing());
    screens.input().TapKey(engine::Key::Escape);
    screens.Step(2);
    EXPECT_TRUE(screens.IsLoaded("MainMenu"));
}

// Goes the whole way round: Escape to the menu, then Play to a new level. The coins come from the
// profile, so they outlast the change of scene.
TEST_F(HomeSceneTest, ThePlayOfTheMenuComesBackToANewLevelWithItsHome) {
    screens.input().TapKey(engine::Key::Escape);
    screens.Step(2);
    auto* menu = screens.Find<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->globalGemText->text, "1234567");
    // As once the player's data has arrived: the overlay gone, Play on.
    FirebaseRewardSystem* panel = FirebaseRewardSystem::instance();
    ASSERT_NE(panel, nullptr);
    panel->loadingPanel->SetActive(false);
    panel->playButton->SetInteractable(true);
    screens.Click(screens.ButtonNamed("Play"));
    screens.Step(3);
    // The whole list is compared, so a menu left open behind the level would fail. The new Home
    // must also start with its latch open.
    EXPECT_EQ(screens.Scenes(), (std::vector<std::string>{"Gameplay", "Home"}));
    EXPECT_FALSE(Home().clicked);
}

}  // namespace home_scene_test
