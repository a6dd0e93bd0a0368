// What the player sees of a run: the chain and the whole road stay in the camera's view in
// portrait and landscape screens, steered hard to either edge, on a straight and after a
// corner; and a finish balloon's label never stays on screen once its balloon has popped.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessAttempt.h"
#include "engine/core/Screen.h"
#include "engine/input/Key.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/chain/Baby.h"
#include "game/chain/Character.h"
#include "game/elements/BonusCoinElement.h"
#include "game/track/LevelPart.h"

namespace framing_scenario_test {

constexpr int kFrameLimit = 60 * 60;
// How high above a baby's feet the top of its head is.
constexpr float kBabyHeight = 1.2f;

struct Framing {
    int width;
    int height;
    engine::Key steer;
};

std::string Describe(const Framing& framing) {
    return std::to_string(framing.width) + "x" + std::to_string(framing.height) +
           (framing.steer == engine::Key::Left ? " left" : " right");
}

class FramingScenarioTest : public ::testing::TestWithParam<Framing> {
protected:
    // Expects `world` on screen, in front of the main camera.
    static void InView(const glm::vec3& world, const char* what, int frame) {
        const engine::Camera* camera = engine::Camera::main();
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        const bool inside = screen.z > 0.0f && screen.x >= 0.0f &&
                            screen.x <= static_cast<float>(GetParam().width) && screen.y >= 0.0f &&
                            screen.y <= static_cast<float>(GetParam().height);
        EXPECT_TRUE(inside) << what << " at frame " << frame << " is at (" << screen.x << ", "
                            << screen.y << ", " << screen.z << ")";
    }

    // Every baby of the chain, feet and head, and both edges of the road beside the chain
    // are on screen, and the head is in the lower half.
    static void ExpectFramed(int frame) {
        const Character& chain = *HeadlessAttempt::Game().character;
        std::vector<const Baby*> babies{chain.LeaderBaby()};
        for (const auto& follower : chain.Babies()) {
            if (follower) {
                babies.push_back(follower.get());
            }
        }
        for (const Baby* baby : babies) {
            const glm::vec3 feet = baby->transform()->position();
            InView(feet, "a baby's feet", frame);
            InView(feet + glm::vec3(0.0f, kBabyHeight, 0.0f), "a baby's head", frame);
        }
        const engine::Transform& root = *chain.transform();
        const glm::vec3 side = root.right() * LevelPart::Width();
        InView(root.position() + side, "the road's right edge", frame);
        InView(root.position() - side, "the road's left edge", frame);
        const glm::vec3 head = engine::Camera::main()->WorldToScreenPoint(chain.Head()->position());
        EXPECT_LT(head.y, 0.5f * static_cast<float>(GetParam().height)) << "frame " << frame;
    }
};

TEST_P(FramingScenarioTest, ChainAndRoadStayInViewAtTheEdgeOnAStraightAndAfterACorner) {
    HeadlessAttempt attempt("Levels/Test/Corner");
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    Gameplay& game = HeadlessAttempt::Game();
    game.Play();
    attempt.app().input().PressKey(GetParam().steer);
    const glm::vec3 startForward = game.character->transform()->forward();
    bool checkedStraight = false;
    int turnedFor = 0;
    for (int frame = 1; frame < kFrameLimit && !HeadlessAttempt::Ended() && turnedFor < 30;
         ++frame) {
        attempt.Step();
        if (frame == 90) {
            ExpectFramed(frame);
            checkedStraight = true;
        }
        // Half a second after the chain has come round the corner.
        if (glm::dot(game.character->transform()->forward(), startForward) < 0.05f &&
            ++turnedFor == 30) {
            ExpectFramed(frame);
        }
    }
    EXPECT_TRUE(checkedStraight);
    EXPECT_EQ(turnedFor, 30) << "the chain never came round the corner";
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, FramingScenarioTest,
                         ::testing::Values(Framing{540, 960, engine::Key::Left},
                                           Framing{540, 960, engine::Key::Right},
                                           Framing{1280, 720, engine::Key::Left},
                                           Framing{1280, 720, engine::Key::Right}),
                         [](const ::testing::TestParamInfo<Framing>& param) {
                             std::string name = Describe(param.param);
                             for (char& c : name) {
                                 c = (c == ' ') ? '_' : c;
                             }
                             return name;
                         });

// A label is shown while its object is live and its renderer enabled.
bool LabelShown(const BonusCoinElement& balloon) {
    return balloon.textMesh && balloon.textMesh->gameObject()->activeInHierarchy() &&
           (!balloon.textRender || balloon.textRender->enabled());
}

TEST(BalloonLabelScenarioTest, NoLabelOutlivesItsBalloon) {
    HeadlessAttempt attempt("Levels/Test/Finish");
    Gameplay& game = HeadlessAttempt::Game();
    game.Play();
    int popped = 0;
    for (int frame = 0; frame < kFrameLimit && !HeadlessAttempt::Ended(); ++frame) {
        attempt.Step();
        popped = 0;
        for (const BonusCoinElement* balloon :
             game.level->gameObject()->GetComponentsInChildren<BonusCoinElement>(true)) {
            if (!balloon->gameObject()->activeInHierarchy() || !balloon->balloonRender ||
                balloon->balloonRender->gameObject()->activeInHierarchy()) {
                continue;
            }
            ++popped;
            EXPECT_FALSE(LabelShown(*balloon)) << "frame " << frame;
        }
    }
    EXPECT_GT(popped, 0) << "no balloon popped";
}

}  // namespace framing_scenario_test
