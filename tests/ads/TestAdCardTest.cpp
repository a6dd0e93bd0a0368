/*
 * Plays a three-second ad through the local ad service and checks the card laid over the game:
 * when its skip and close buttons appear, and how game time and sound stop and come back. The
 * fixture puts the service and the card into one world and gets an ad ready; each test shows it,
 * moves the world on by steps and then reads the card.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Sound.h"
#include "engine/ui/Text.h"
#include "game/ads/TestAdCard.h"

namespace {

class TestAdCardTest : public ::testing::Test {
protected:
    TestAdCardTest()
        : ads(engine::Ads::Install(screens.world(),
                                   std::make_unique<engine::LocalAdService>(
                                       engine::LocalAdSettings{.initializeSeconds = 0.0f,
                                                               .loadSeconds = 0.0f,
                                                               .failLoads = false,
                                                               .adSeconds = 3.0f,
                                                               .skipAfterSeconds = 1.0f}))),
          card(TestAdCard::Install(screens.world())) {
        screens.Load("Gameplay");
        // Starting and loading are set to take no time, so the two steps below are enough to have
        // the ad ready. The null listeners are fine here because the tests read the card and
        // viewing() instead.
        ads.Initialize("game", true, nullptr);
        ads.Load("Rewarded", nullptr);
        screens.Step(2);
    }

    ScreenWorld screens;
    engine::LocalAdService& ads;
    TestAdCard& card;
};

TEST_F(TestAdCardTest, CoversTheGameWhileTheAdPlaysAndStopsItsTime) {
    EXPECT_FALSE(card.cover->activeSelf());
    ads.Show("Rewarded", nullptr);
    screens.Step();
    EXPECT_TRUE(card.cover->activeSelf());
    // Game time stands still from here on, yet the ad's countdown goes on with the steps below.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::Sound::paused());
    EXPECT_EQ(card.countdown->text, "3");
    EXPECT_FALSE(card.skip->gameObject()->activeSelf());
    EXPECT_FALSE(card.close->gameObject()->activeSelf());

    // With the step above this makes 61, past the one-second skip mark; the next 120 make 181,
    // past the three-second end.
    screens.Step(60);
    EXPECT_TRUE(card.skip->gameObject()->activeSelf());
    screens.Step(120);
    EXPECT_EQ(card.countdown->text, "Done!");
    EXPECT_FALSE(card.skip->gameObject()->activeSelf());
    ASSERT_TRUE(card.close->gameObject()->activeSelf());

    screens.Click(*card.close);
    screens.Step();
    EXPECT_EQ(ads.viewing(), nullptr);
    EXPECT_FALSE(card.cover->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Sound::paused());
}

TEST_F(TestAdCardTest, SkipEndsTheAdEarly) {
    ads.Show("Rewarded", nullptr);
    // 70 steps land between the skip mark at one second and the end at three, while the skip
    // button is showing.
    screens.Step(70);
    ASSERT_TRUE(card.skip->gameObject()->activeSelf());
    screens.Click(*card.skip);
    screens.Step();
    EXPECT_EQ(ads.viewing(), nullptr);
    EXPECT_FALSE(card.cover->activeSelf());
}

}  // namespace
