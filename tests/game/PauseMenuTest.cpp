// Holding a run still: the window in the background, and the pause menu that Escape opens.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundRecorder.h"
#include "game/core/SoundManager.h"
#include "game/loop/Gameplay.h"
#include "game/screens/PauseMenu.h"
#include "game/track/Level.h"

namespace pause_menu_test {

// Starts each test in a running game with a recorder in place of real sound output. The recorder
// is installed before the scene loads, and its ownership moves into Install, so the fixture keeps
// just a reference.
class PauseMenuTest : public ::testing::Test {
protected:
    PauseMenuTest()
        : sound(
              engine::Sound::Install(screens.world(), std::make_unique<engine::SoundRecorder>())) {
        screens.Load("Gameplay");
        screens.Step(2);
        screens.StartRun();
    }

    [[nodiscard]] float Travelled() const { return Gameplay::Instance()->level->TravelDistance(); }
    PauseMenu& Menu() { return *screens.Find<PauseMenu>(); }
    // The tap needs a following step, since a frame has to run for the menu to react to the key.
    void Escape() {
        screens.input().TapKey(engine::Key::Escape);
        screens.Step();
    }

    // Has to stay declared before sound: members are initialised in declaration order, and sound
    // is initialised from screens.world().
    ScreenWorld screens;
    engine::SoundRecorder& sound;
};

TEST_F(PauseMenuTest, LosingTheFocusHoldsGameTimeAndSoundUntilItComesBack) {
    ASSERT_TRUE(Gameplay::Instance()->IsPlaying());
    const float before = Travelled();
    screens.Step(5);
    // Proves the run really moves, as otherwise the equality checks during the hold would mean
    // nothing.
    ASSERT_GT(Travelled(), before);

    screens.world().SetApplicationPaused(true);
    const float held = Travelled();
    const float gameTime = engine::Time::time();
    screens.Step(30);
    EXPECT_EQ(Travelled(), held);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_TRUE(sound.paused());
    SoundManager::Instance()->PlaySFX("gem", 0.45f);
    EXPECT_TRUE(sound.plays().empty()) << "nothing is heard while in the background";
    EXPECT_FALSE(Menu().isOpen()) << "coming back goes straight on";

    screens.world().SetApplicationPaused(false);
    // Sound has to resume with the call itself, before any frame is stepped.
    EXPECT_FALSE(sound.paused());
    screens.Step(5);
    EXPECT_GT(Travelled(), held);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, EscapeOpensThePanelAndEscapeOrResumeClosesIt) {
    ASSERT_NE(Menu().panel, nullptr);
    EXPECT_FALSE(Menu().panel->activeSelf());

    Escape();
    EXPECT_TRUE(Menu().isOpen());
    EXPECT_TRUE(Menu().panel->activeSelf());
    const float held = Travelled();
    screens.Step(10);
    EXPECT_EQ(Travelled(), held);
    EXPECT_TRUE(sound.paused());

    Escape();
    EXPECT_FALSE(Menu().isOpen());
    EXPECT_FALSE(Menu().panel->activeSelf());
    screens.Step(3);
    EXPECT_GT(Travelled(), held);

    Escape();
    screens.Click(screens.ButtonNamed("Resume"));
    EXPECT_FALSE(Menu().isOpen());
    EXPECT_FALSE(sound.paused());
}

// The background window and the open panel are separate reasons to hold. Regaining the focus lifts
// just the first, so the game must stay still.
TEST_F(PauseMenuTest, FocusComingBackLeavesAnOpenPanelHolding) {
    Escape();
    screens.world().SetApplicationPaused(true);
    screens.world().SetApplicationPaused(false);
    EXPECT_TRUE(Menu().isHolding());
    EXPECT_TRUE(sound.paused());
    const float held = Travelled();
    screens.Step(5);
    EXPECT_EQ(Travelled(), held);
}

// Uses no fixture, because the fixture's constructor starts the run. Pause is called directly and
// must refuse by itself, whatever the key handling does.
TEST(PauseMenuBeforeTheRunTest, OpensNothingWhileTheHomeScreenOwnsEscape) {
    ScreenWorld home;
    home.Load("Gameplay");
    home.Step(2);
    home.Find<PauseMenu>()->Pause();
    EXPECT_FALSE(home.Find<PauseMenu>()->isOpen());
    EXPECT_FALSE(home.Find<PauseMenu>()->isHolding());
}

TEST_F(PauseMenuTest, TheSoundSwitchIsKeptInThePreferencesAndMutesTheEffects) {
    Escape();
    engine::Button& toggle = screens.ButtonNamed("Sound");
    EXPECT_EQ(Menu().soundCaption->text, "SOUND: ON");
    screens.Click(toggle);
    EXPECT_EQ(Menu().soundCaption->text, "SOUND: OFF");
    // The fallback of −1 tells a stored 0 from a missing entry.
    EXPECT_EQ(engine::Preferences::GetInt("SoundOn", -1), 0);
    EXPECT_TRUE(engine::Sound::muted());

    // Resumes first, so the silence that follows comes from the mute and not from the pause.
    screens.Click(screens.ButtonNamed("Resume"));
    SoundManager::Instance()->PlaySFX("gem", 0.45f);
    EXPECT_TRUE(sound.plays().empty());

    Escape();
    screens.Click(toggle);
    EXPECT_EQ(engine::Preferences::GetInt("SoundOn", -1), 1);
    screens.Click(screens.ButtonNamed("Resume"));
    SoundManager::Instance()->PlaySFX("gem", 0.45f);
    // Exactly one play: the effect requested while muted is not kept and replayed later, and the
    // button clicks record none.
    EXPECT_EQ(sound.plays().size(), 1u);
}

TEST_F(PauseMenuTest, MainMenuLeavesLikeTheHomeScreenAndGivesTimeBack) {
    Escape();
    const int before = screens.uploads();
    screens.Click(screens.ButtonNamed("MainMenu"));
    EXPECT_EQ(screens.uploads(), before + 1);
    // The scene change is checked after a further frame, while the upload is already counted right
    // after the click.
    screens.Step();
    EXPECT_EQ(screens.Scenes(), std::vector<std::string>{"MainMenu"});
    // Time scale and the sound's pause are reached through static calls rather than through the
    // scene, so leaving while paused has to restore both or the next scene would start frozen and
    // silent.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Sound::paused());
}

}  // namespace pause_menu_test
