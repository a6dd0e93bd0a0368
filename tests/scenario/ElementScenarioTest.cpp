// Attempts on the element test levels and the authored levels, played headless from the start
// as the Home screen starts them, with the chain running straight down the road's centre.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessAttempt.h"
#include "LogCapture.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundRecorder.h"
#include "game/chain/Character.h"
#include "game/core/Profile.h"
#include "game/elements/Springs.h"
#include "game/loop/Gameplay.h"

namespace element_scenario_test {

using ::testing::ContainerEq;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Longest attempt the scenarios wait for, in frames of 1/60 s.
constexpr int kFrameLimit = 60 * 150;

// One attempt with its sounds recorded.
class PlayedAttempt {
public:
    template <class Level>
    explicit PlayedAttempt(Level level)
        : attempt_(level),
          sounds_(engine::Sound::Install(attempt_.app().world(),
                                         std::make_unique<engine::SoundRecorder>())) {}

    static Gameplay& Game() { return HeadlessAttempt::Game(); }
    // The chain's followers, those sent to the finish stage's spots included.
    static std::size_t Followers() {
        const Character& chain = *Game().character;
        return chain.Babies().size() + chain.FreeBabies().size();
    }

    // Starts play and steps to the end of the attempt, calling `each` after every frame.
    template <class Each>
    void ToTheEnd(Each each) {
        Game().Play();
        for (int frame = 0; frame < kFrameLimit && !HeadlessAttempt::Ended(); ++frame) {
            attempt_.Step();
            each();
        }
        ASSERT_TRUE(HeadlessAttempt::Ended());
    }
    void ToTheEnd() {
        ToTheEnd([] {});
    }

    // How often the clip of `key` was started.
    [[nodiscard]] std::size_t Plays(const std::string& key) const {
        return static_cast<std::size_t>(std::count_if(
            sounds_.plays().begin(), sounds_.plays().end(),
            [&](const engine::SoundPlay& play) { return play.path == "Sounds/" + key; }));
    }
    [[nodiscard]] HeadlessAttempt& attempt() noexcept { return attempt_; }

private:
    HeadlessAttempt attempt_;
    engine::SoundRecorder& sounds_;
};

bool Won() {
    return PlayedAttempt::Game().stateMachine().CurrentStateKey() == StateKey(GameState::Win);
}

TEST(ElementScenarioTest, BabiesJoinTheChainAndEachGemAndKeyPaysOnce) {
    PlayedAttempt run("Levels/Test/Pickups");
    const std::size_t start = PlayedAttempt::Followers();
    const int keys = Profile::Instance()->KeyAmount();
    run.ToTheEnd();
    EXPECT_TRUE(Won());
    // Three babies, three gems and a key stand on the centre line; the ones off to the sides
    // are not touched by a chain that runs straight.
    EXPECT_EQ(PlayedAttempt::Followers(), start + 3);
    EXPECT_EQ(PlayedAttempt::Game().EarnedGem, 3);
    EXPECT_EQ(run.Plays("gem"), 3u);
    EXPECT_EQ(Profile::Instance()->KeyAmount(), keys + 1);
    EXPECT_EQ(run.Plays("DM-CGS-45"), 1u);
    EXPECT_EQ(run.Plays("DM-CGS-21"), 3u);
}

TEST(ElementScenarioTest, ABreakWallCostsTheLastBabyAndAKeyOfALostLevelIsKept) {
    PlayedAttempt run("Levels/Test/BreakWall");
    ASSERT_EQ(PlayedAttempt::Followers(), 1u);
    std::vector<std::size_t> counts;
    run.ToTheEnd([&counts] {
        if (counts.empty() || counts.back() != PlayedAttempt::Followers()) {
            counts.push_back(PlayedAttempt::Followers());
        }
    });
    // The first wall takes the one follower however long the chain stays in it; the second
    // finds none and ends the attempt.
    EXPECT_THAT(counts, ContainerEq(std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(PlayedAttempt::Game().stateMachine().CurrentStateKey(), StateKey(GameState::Lose));
    EXPECT_EQ(Profile::Instance()->KeyAmount(), 1);
    run.attempt().Step();
    const auto saved = run.attempt().data().Text("user.dat");
    ASSERT_TRUE(saved.has_value());
    EXPECT_THAT(*saved, HasSubstr("\"keyAmount\":1"));
}

TEST(ElementScenarioTest, ASpeedPadSpeedsUpOnceAndSpringsAndKickersJumpOncePerJump) {
    PlayedAttempt run("Levels/Test/Movers");
    float fastest = 0.0f;
    int airborneFrames = 0;
    run.ToTheEnd([&] {
        fastest = std::max(fastest, PlayedAttempt::Game().Speed);
        airborneFrames += PlayedAttempt::Game().character->Head()->localPosition().y > 0.0f ? 1 : 0;
    });
    EXPECT_TRUE(Won());
    EXPECT_EQ(run.Plays("DM-CGS-15"), 1u);
    EXPECT_FLOAT_EQ(fastest, 17.0f);
    // The spring and the kicker: one jump each, though the chain touches each of them for
    // several frames; each jump lasts 2 x 5 / 9.8 s.
    EXPECT_EQ(run.Plays("DM-CGS-47"), 2u);
    EXPECT_NEAR(airborneFrames, 2 * 61, 2);
    const auto springs =
        PlayedAttempt::Game().level->gameObject()->GetComponentsInChildren<Springs>(true);
    ASSERT_THAT(springs, SizeIs(1));
    EXPECT_FLOAT_EQ(springs.front()->model->transform()->localPosition().y, 0.5f);
}

// The player's path through the authored levels: every saved level plays its own file to an
// end without an error. (A fresh data folder has no save file yet, which the profile reports
// as it starts.)
TEST(ElementScenarioTest, TheFirstLevelsAndTheOneAfterThemPlayToAnEndWithoutAnError) {
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        LogCapture log;
        PlayedAttempt run(HeadlessAttempt::SavedLevel{level});
        run.ToTheEnd();
        EXPECT_THAT(log.Errors(), ElementsAre("Cannot load game data!"));
        std::vector<std::string> fallbacks;
        for (const std::string& warning : log.Warnings()) {
            if (warning.find("has no level file") != std::string::npos) {
                fallbacks.push_back(warning);
            }
        }
        EXPECT_THAT(fallbacks, SizeIs(0));
    }
}

}  // namespace element_scenario_test
