#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessAttempt.h"
#include "LogCapture.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/elements/BonusCoinElement.h"
#include "game/loop/Gameplay.h"

namespace gameplay_test {

using ::testing::Contains;
using ::testing::FloatNear;
using ::testing::HasSubstr;

constexpr float kDt = engine::FrameClock::kFixedDelta;

// The cloud progress service as the controller's quit sees it: counts uploads.
struct CountingCloud final : CloudProgress {
    int uploads = 0;
    [[nodiscard]] CloudProgressHolder Holder() const override { return {}; }
    void UploadData() override { ++uploads; }
    void LoadData() override {}
};
CountingCloud* liveCloud = nullptr;
CloudProgress* FindCloud() {
    return liveCloud;
}

// The Gameplay scene on the straight test road, waiting in its Init state.
class GameplayTest : public ::testing::Test {
protected:
    ~GameplayTest() override { liveCloud = nullptr; }

    static Gameplay& Game() { return HeadlessAttempt::Game(); }
    [[nodiscard]] static float PartSpeed() { return Game().level->CurrentPart()->speed; }

    void StepSeconds(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / kDt)); frames > 0; --frames) {
            attempt_.Step();
        }
    }

    LogCapture log_;
    HeadlessAttempt attempt_{"Levels/Test/Straight"};
};

TEST_F(GameplayTest, InitBuildsTheLevelPlacesTheChainAndOpensHome) {
    // Screen tests in the same process register Home for every world; this game has none.
    engine::Resources::Unregister("Scenes/Home");
    Gameplay& game = Game();
    EXPECT_EQ(game.stateMachine().CurrentStateKey(), StateKey(GameState::Init));
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->transform()->parent(), game.transform());
    LevelPart& part = *game.level->CurrentPart();
    const glm::vec3 start = part.GetPointAtTime(GameConstanst::StartPosition / part.Length());
    EXPECT_THAT(game.character->transform()->position().z, FloatNear(start.z, 1e-4f));
    EXPECT_EQ(game.Speed, part.speed);
    EXPECT_EQ(game.EarnedGem, 0);
    EXPECT_EQ(BonusCoinElement::XCount(), 1);
    EXPECT_EQ(game.levelProgressText->text, "1");
    EXPECT_FALSE(game.progressArrow->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(game.finishStage->gameObject()->activeSelf());
    EXPECT_EQ(engine::RenderSettings::fogEndDistance(), GameConstanst::FogEndDistanceFar);
    // The Home screen is not part of the game yet: opening it is reported and play waits.
    attempt_.Step();
    EXPECT_THAT(log_.Warnings(), Contains(HasSubstr("Home")));
    EXPECT_EQ(game.stateMachine().CurrentStateKey(), StateKey(GameState::Init));
}

TEST_F(GameplayTest, PlayRunsTheLevelAndMovesTheMarkerAlongTheBar) {
    Gameplay& game = Game();
    game.Play();
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_TRUE(game.progressArrow->transform()->parent()->gameObject()->activeSelf());
    attempt_.Step();
    const Level& level = *game.level;
    const float expected = Gameplay::kProgressBarLength *
                           (GameConstanst::StartPosition + game.Speed * kDt) / level.Length();
    EXPECT_THAT(game.progressArrow->anchoredPosition.x, FloatNear(expected, 1e-3f));
    while (!HeadlessAttempt::Ended()) {
        attempt_.Step();
        EXPECT_LE(game.progressArrow->anchoredPosition.x, Gameplay::kProgressBarLength);
    }
    // A level whose last part is used up without a landing lands then, and the landing ends
    // in the win: the run reads as finished, which the result screen shows as a win.
    EXPECT_EQ(game.stateMachine().CurrentStateKey(), StateKey(GameState::Win));
    EXPECT_TRUE(game.Finished());
    EXPECT_TRUE(game.finishStage->gameObject()->activeSelf());
}

// Followers that reach the end of the track walk onto the stage's spots with the chain and
// stay in its count, while babies spent on balloons before have left it.
TEST_F(GameplayTest, LandingAtTheTrackEndCountsTheBabiesWalkingOntoTheStage) {
    Gameplay& game = Game();
    Character& chain = *game.character;
    for (int k = 0; k < 4; ++k) {
        chain.Increase(false);
    }
    chain.FreeFirst();  // one baby spent on a balloon
    const std::string chainCount = chain.amountText->text;
    // Spots for the spent baby and all followers but one.
    const std::size_t followers = chain.Babies().size();
    game.finishStage->babyPoints.resize(followers);
    game.Play();
    while (!game.Finished()) {
        attempt_.Step();
    }
    EXPECT_EQ(chain.FreeBabies().size(), followers);
    EXPECT_EQ(chain.Babies().size(), 1u);
    EXPECT_EQ(chain.amountText->text, chainCount);
}

// A second hit during a slow-down changes nothing, so the part speed returns one second
// after the first hit.
TEST_F(GameplayTest, SlowDownsDoNotStack) {
    Gameplay& game = Game();
    game.Play();
    game.SpeedDown();
    EXPECT_FLOAT_EQ(game.Speed, PartSpeed() * 0.8f);
    StepSeconds(0.5f);
    game.SpeedDown();
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(game.Speed, PartSpeed() * 0.8f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(game.Speed, PartSpeed());
}

// A hit during a speed-up cuts the speed at once; a second later the part speed returns,
// and the end of the speed-up sets it once more.
TEST_F(GameplayTest, HitDuringSpeedUpCutsItShort) {
    Gameplay& game = Game();
    game.Play();
    game.SpeedUp();
    EXPECT_FLOAT_EQ(game.Speed, PartSpeed() * 1.7f);
    StepSeconds(1.0f);
    game.SpeedDown();
    EXPECT_FLOAT_EQ(game.Speed, PartSpeed() * 0.8f);
    StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(game.Speed, PartSpeed());
    game.Speed = 3.0f;
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(game.Speed, PartSpeed());
}

TEST_F(GameplayTest, KeyPanelPopsTheNewKeyAndFadesAway) {
    Gameplay& game = Game();
    Profile::Instance()->SetKeyAmount(2);
    game.ShowKeyAmount();
    const engine::Transform& panel = *game.keyGroup->transform();
    auto icon = [&panel](std::size_t slot) {
        return panel.GetChild(slot)->GetChild(0)->gameObject()->activeSelf();
    };
    EXPECT_TRUE(icon(1));
    EXPECT_TRUE(icon(2));
    EXPECT_FALSE(icon(3));
    EXPECT_EQ(panel.GetChild(2)->localScale(), glm::vec3(0.0f));
    EXPECT_EQ(panel.GetChild(1)->localScale(), glm::vec3(1.0f));
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(game.keyGroup->alpha, 1.0f);
    EXPECT_THAT(panel.GetChild(2)->localScale().x, FloatNear(1.0f, 1e-4f));
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(game.keyGroup->alpha, 0.0f);
}

TEST_F(GameplayTest, LandingRunsOnceAndEndsInAWinWithTheFinishCamera) {
    Gameplay& game = Game();
    game.Play();
    StepSeconds(0.5f);
    Character& chain = *game.character;
    // Two babies spent on balloons, one spot for them at the finish.
    chain.FreeFirst();
    chain.FreeFirst();
    game.finishStage->babyPoints.resize(1);
    BonusCoinElement::SetXCount(3);

    game.Land();
    const glm::vec3 stagePlace = game.finishStage->transform()->position();
    EXPECT_TRUE(game.Finished());
    EXPECT_TRUE(game.finishStage->gameObject()->activeSelf());
    EXPECT_EQ(game.finishStage->XText()->text, "X3");
    EXPECT_EQ(chain.transform()->parent(), game.finishStage->transform());
    EXPECT_EQ(chain.FreeBabies()[0]->transform()->parent(), game.finishStage->transform());
    EXPECT_NE(chain.FreeBabies()[1]->transform()->parent(), game.finishStage->transform());
    StepSeconds(0.5f);
    game.Land();
    EXPECT_EQ(game.finishStage->transform()->position(), stagePlace);

    while (!HeadlessAttempt::Ended()) {
        attempt_.Step();
    }
    EXPECT_EQ(game.stateMachine().CurrentStateKey(), StateKey(GameState::Win));
    EXPECT_FALSE(chain.SnakeEnable);
    EXPECT_TRUE(game.finishStage->FinishCamera()->enabled());
    EXPECT_FALSE(game.cameraController->gameObject()->activeSelf());
    EXPECT_EQ(chain.LeaderBaby()->State, Baby::BabyTrigger::Dancing);
    EXPECT_EQ(Profile::Instance()->Level(), 2);
}

TEST_F(GameplayTest, QuitDuringPlayUploadsTheProfileAndClearsThePlayFlag) {
    CountingCloud cloud;
    liveCloud = &cloud;
    Profile::SetCloudProgressLookup(&FindCloud);
    engine::Preferences::SetInt("Play", 1);
    Game().Play();
    attempt_.Step();
    const int before = cloud.uploads;

    attempt_.app().world().Quit();

    EXPECT_GT(cloud.uploads, before);
    EXPECT_FALSE(engine::Preferences::HasKey("Play"));
}

// A multiplier balloon copied into the running level, its reach centre at `offset` from the
// point the reach test takes above the chain's head.
class BonusCoinElementTest : public GameplayTest {
protected:
    BonusCoinElement& BalloonAt(const glm::vec3& offset) {
        engine::GameObject* copy =
            engine::Instantiate(*engine::Resources::Load("Elements/Balloon"), Game().transform());
        auto& balloon = *copy->GetComponent<BonusCoinElement>();
        balloon.Init();
        const engine::Transform& head = *Game().character->Head();
        const glm::vec3 centre = balloon.earnCoinFx->transform()->localPosition();
        copy->transform()->SetPosition(head.TransformPoint({0.0f, 0.5f, 0.0f}) + offset - centre);
        return balloon;
    }
    [[nodiscard]] static bool CollidersEnabled(BonusCoinElement& balloon) {
        for (engine::Collider* collider :
             balloon.gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
            if (collider->enabled()) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] static engine::GameObject& Leading() {
        const Character& chain = *Game().character;
        return chain.Babies().empty() ? *chain.LeaderBaby()->gameObject()
                                      : *chain.Babies().front()->gameObject();
    }
};

TEST_F(BonusCoinElementTest, ReachedBalloonPaysAndTakesTheLeadingBabyWithAGem) {
    Game().Play();
    Character& chain = *Game().character;
    const std::size_t followers = chain.Babies().size();
    ASSERT_GE(followers, 2u);
    BonusCoinElement& balloon = BalloonAt({0.3f, 0.0f, 0.4f});
    Baby* taken = chain.Babies().front().get();

    balloon.OnHit(Leading());

    EXPECT_EQ(BonusCoinElement::XCount(), 2);
    EXPECT_EQ(Game().EarnedGem, BonusCoinElement::BONUS_GEM_VALUE);
    EXPECT_FALSE(CollidersEnabled(balloon));
    EXPECT_EQ(chain.Babies().size(), followers - 1);
    ASSERT_EQ(chain.FreeBabies().size(), 1u);
    EXPECT_EQ(chain.FreeBabies().front().get(), taken);
    EXPECT_TRUE(taken->HoldingGem());
    EXPECT_EQ(taken->State, Baby::BabyTrigger::RunningCarry);
    EXPECT_EQ(taken->transform()->parent(), chain.transform());
    EXPECT_FALSE(balloon.balloonRender->gameObject()->activeSelf());
    EXPECT_FALSE(Game().Finished());
}

TEST_F(BonusCoinElementTest, BalloonTouchedOutOfReachEndsTheFlight) {
    Game().Play();
    BonusCoinElement& balloon = BalloonAt({2.0f, 0.0f, 0.0f});

    balloon.OnHit(Leading());

    EXPECT_EQ(BonusCoinElement::XCount(), 1);
    EXPECT_EQ(Game().EarnedGem, 0);
    EXPECT_TRUE(Game().Finished());
    EXPECT_TRUE(Game().character->FreeBabies().empty());
}

TEST_F(BonusCoinElementTest, BalloonAfterTheLandingDoesNothing) {
    Game().Play();
    Game().Land();
    BonusCoinElement& balloon = BalloonAt({0.0f, 0.0f, 0.0f});

    balloon.OnHit(Leading());

    EXPECT_EQ(BonusCoinElement::XCount(), 1);
    EXPECT_TRUE(CollidersEnabled(balloon));
}

// With one trail entry left the chain has nothing to spare: the balloon still pays, takes the
// last entry and the chain lands at once.
TEST_F(BonusCoinElementTest, LastTrailEntryReachingABalloonLands) {
    Game().Play();
    Character& chain = *Game().character;
    while (chain.positions.size() > 1) {
        chain.FreeFirst();
    }
    BonusCoinElement& balloon = BalloonAt({0.0f, 0.0f, 0.5f});

    balloon.OnHit(Leading());

    EXPECT_EQ(BonusCoinElement::XCount(), 2);
    EXPECT_TRUE(chain.positions.empty());
    EXPECT_TRUE(Game().Finished());
}

}  // namespace gameplay_test
