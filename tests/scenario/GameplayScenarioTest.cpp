// Whole attempts played headless: the Gameplay scene on a test level, started as the Home
// screen starts it, steered with scripted keys and run to its end.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessAttempt.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/elements/BonusCoinElement.h"
#include "game/loop/Gameplay.h"
#include "game/track/AirLine.h"
#include "game/track/FinishLine.h"

namespace gameplay_scenario_test {

using ::testing::HasSubstr;

// Longest attempt the scenarios wait for, in frames of 1/60 s.
constexpr int kFrameLimit = 60 * 120;
// How close to a balloon's line the steering tries to bring the head.
constexpr float kSteerTolerance = 0.15f;

// What one attempt showed along the way.
struct Attempt {
    bool flew = false;
    float widestHead = 0.0f;
    int babiesWhenPaid = -1;
    int frames = 0;
};

class GameplayScenarioTest : public ::testing::Test {
protected:
    static Gameplay& Game() { return HeadlessAttempt::Game(); }
    static bool Ended() { return HeadlessAttempt::Ended(); }
    void Step() { attempt_.Step(); }

    // The sideways place, in the chain root's frame, of the nearest balloon ahead that is
    // still to be touched; none once they are all behind.
    [[nodiscard]] static std::optional<float> NextBalloonLine() {
        const Character& chain = *Game().character;
        const engine::Transform& root = *chain.transform();
        std::optional<float> best;
        float nearest = 1e9f;
        for (const BonusCoinElement* balloon :
             Game().level->gameObject()->GetComponentsInChildren<BonusCoinElement>(true)) {
            const glm::vec3 local =
                root.InverseTransformPoint(balloon->earnCoinFx->transform()->position());
            if (local.z > 0.0f && local.z < nearest) {
                nearest = local.z;
                best = local.x;
            }
        }
        return best;
    }

    // Holds the arrow key that moves the head toward `line`, releasing the other one.
    void SteerToward(float line) {
        const float x = Game().character->Head()->localPosition().x;
        const bool right = x < line - kSteerTolerance;
        const bool left = x > line + kSteerTolerance;
        if (right != holdingRight_) {
            right ? attempt_.app().input().PressKey(engine::Key::Right)
                  : attempt_.app().input().ReleaseKey(engine::Key::Right);
            holdingRight_ = right;
        }
        if (left != holdingLeft_) {
            left ? attempt_.app().input().PressKey(engine::Key::Left)
                 : attempt_.app().input().ReleaseKey(engine::Key::Left);
            holdingLeft_ = left;
        }
    }

    // Starts play as the Home screen does and runs the attempt to its end.
    Attempt Play(bool steer) {
        Attempt attempt;
        Game().Play();
        const float roadHeight = Game().character->transform()->position().y;
        const std::size_t parts = Game().level->levelParts.size();
        while (!Ended() && attempt.frames < kFrameLimit) {
            if (steer) {
                if (const std::optional<float> line = NextBalloonLine(); line.has_value()) {
                    SteerToward(*line);
                }
            }
            const int partBefore = Game().level->iPath;
            const int babiesBefore = static_cast<int>(Game().character->Babies().size());
            Step();
            ++attempt.frames;
            if (Gameplay::Instance() == nullptr) {
                break;
            }
            const Level& level = *Game().level;
            if (level.iPath != partBefore && static_cast<std::size_t>(level.iPath) + 2 == parts) {
                attempt.babiesWhenPaid = babiesBefore;
            }
            const LevelPart* part = level.CurrentPart();
            if (part != nullptr && dynamic_cast<const AirLine*>(part) != nullptr &&
                Game().character->transform()->position().y > roadHeight + 2.0f) {
                attempt.flew = true;
            }
            attempt.widestHead =
                std::max(attempt.widestHead, std::abs(Game().character->Head()->localPosition().x));
        }
        return attempt;
    }

    HeadlessAttempt attempt_{"Levels/Test/Finish"};

private:
    bool holdingRight_ = false;
    bool holdingLeft_ = false;
};

TEST_F(GameplayScenarioTest, SteeredRunFliesSpendsBabiesOnBalloonsLandsAndWins) {
    ASSERT_EQ(Game().stateMachine().CurrentStateKey(), StateKey(GameState::Init));
    const int startBabies = Game().level->SnakeLength();

    const Attempt attempt = Play(true);

    EXPECT_TRUE(attempt.flew);
    EXPECT_TRUE(Game().Finished());
    EXPECT_EQ(Game().stateMachine().CurrentStateKey(), StateKey(GameState::Win));
    const int reached = BonusCoinElement::XCount() - 1;
    EXPECT_GT(reached, 0);
    EXPECT_EQ(static_cast<int>(Game().character->FreeBabies().size()),
              std::min(reached, startBabies));
    ASSERT_GE(attempt.babiesWhenPaid, 0);
    EXPECT_EQ(Game().EarnedGem, reached * BonusCoinElement::BONUS_GEM_VALUE +
                                    attempt.babiesWhenPaid * GameConstanst::BABY_VALUE);
    EXPECT_EQ(Profile::Instance()->Level(), 2);
    // The save of the frame after the win is on the device.
    Step();
    EXPECT_THAT(attempt_.data().Text(Profile::SAVE_NAME).value_or(""), HasSubstr("\"level\":2"));
}

TEST_F(GameplayScenarioTest, UnsteeredRunStaysOnTheRoad) {
    const Attempt attempt = Play(false);

    EXPECT_TRUE(Ended());
    EXPECT_LE(attempt.widestHead, LevelPart::Width() - Character::RADIUS);
    EXPECT_LT(attempt.frames, kFrameLimit);
}

}  // namespace gameplay_scenario_test
