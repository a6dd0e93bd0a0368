#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/chain/Character.h"
#include "game/core/GameConstanst.h"
#include "game/elements/BonusCoinElement.h"
#include "game/elements/ElementComponents.h"
#include "game/loop/GameState.h"
#include "game/loop/Gameplay.h"
#include "game/loop/State.h"
#include "game/track/EnvironmentPart.h"
#include "game/track/FinishLine.h"
#include "game/track/FinishLinePlus.h"
#include "game/track/GroupPath.h"
#include "game/track/Level.h"
#include "game/track/TrackComponents.h"

namespace level_test {

using glm::vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr vec3 kUp{0.0f, 1.0f, 0.0f};

// A straight part along its own +z that turns the driver a quarter to the right over its
// length, so that the fraction asked for shows in the rotation. Writes the level's calls into
// a shared journal.
class Strip : public LevelPart {
public:
    float length = 10.0f;
    int inits = 0;
    std::vector<std::string>* journal = nullptr;

    void Init() override { ++inits; }
    // The fraction is not clamped, so a value above 1 would give a point past the strip's end and
    // show up in the driver's position.
    glm::vec3 GetPointAtTime(float t) override {
        return transform()->TransformPoint({0.0f, 0.0f, t * length});
    }
    // A turn in step with the fraction: 0.4 of the way gives 36 degrees, the full length 90.
    glm::quat GetDirectionAtTime(float t) override {
        return transform()->rotation() * engine::AngleAxis(90.0f * t, kUp);
    }
    float Length() const override { return length; }
    glm::vec3 EndPoint() const override { return transform()->TransformPoint({0, 0, length}); }
    glm::vec3 OutDirection() const override { return transform()->forward(); }
    bool IsAirLine() const override { return false; }
    // The journal has to be set before the level moves on, which AddStrip sees to; without it this
    // dereferences null.
    void Enter() override { journal->push_back("enter " + name()); }
    void Exit() override { journal->push_back("exit " + name()); }
};

// Counts how often the attempt is won.
class WinCounter : public State {
public:
    // Keeps a reference to the fixture's counter, because the state itself is handed over to the
    // state machine.
    explicit WinCounter(int& wins) : wins_(wins) {}
    void Enter(engine::Object* /*data*/) override { ++wins_; }
    void Exit() override {}
    void Execute() override {}

private:
    int& wins_;
};

// A level under a controller that does not run by itself: the test moves the level frame by
// frame at a speed of 8, with the chain's root as the driver.
class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        // Switched off so that stepping the world does not also move the level; only Travel does
        // that.
        gameplay->SetEnabled(false);
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        gameplay->progressArrow = engine::GameObject::Create("Arrow", bar->transform())
                                      ->AddComponent<engine::RectTransform>();
        // Registered for the win, so that reaching it raises the count and does nothing else.
        gameplay->stateMachine().AddState(GameState::Win, std::make_unique<WinCounter>(wins));
        gameplay->character = chain;
        gameplay->level = level;
        gameplay->finishStage = engine::GameObject::Create("Stage")->AddComponent<FinishStage>();
        gameplay->Speed = kSpeed;
    }

    // Strips become parts in the order they are added. Each one stands at the level's origin until
    // the test or the level moves it, and has the fixture's speed unless the test changes it.
    Strip* AddStrip(const std::string& name, float length = 10.0f) {
        auto* strip = engine::GameObject::Create(name, level->transform())->AddComponent<Strip>();
        strip->length = length;
        strip->speed = kSpeed;
        strip->journal = &journal;
        return strip;
    }

    // One frame of travel that took `seconds`.
    void Travel(float seconds) {
        // Sets the frame time directly and runs only the level's own frame. The world is not
        // stepped, so effects that run over time, such as the fog, do not advance here.
        world.clock().smoothDeltaTime = seconds;
        level->DoFrame();
    }

    // The driver is the chain's root, which the level places on the current part.
    [[nodiscard]] vec3 Driver() const { return chain->transform()->position(); }

    static constexpr float kSpeed = 8.0f;

    // Has to come first: the initialisers below create their objects in order, and the world must
    // exist by then.
    engine::World world;
    Gameplay* gameplay = engine::GameObject::Create("Gameplay")->AddComponent<Gameplay>();
    Character* chain = engine::GameObject::Create("Chain")->AddComponent<Character>();
    Level* level = engine::GameObject::Create("Level")->AddComponent<Level>();
    int wins = 0;
    std::vector<std::string> journal;
};

// --- Travel ---

TEST_F(LevelTest, ThePartSwitchesOnlyOnceItsLengthIsPassedAndDropsTheOvershoot) {
    // Three frames cover the end of a part: exactly on it, past it, and the first one on the next
    // part. A switch needs the distance to be greater than the length, and what was travelled
    // beyond the end is not carried over.
    Strip* first = AddStrip("First");
    Strip* second = AddStrip("Second");
    second->transform()->SetPosition({0, 0, 10});
    // Differs from the first part's speed, so that taking over the new part's speed shows.
    second->speed = 12.0f;
    level->Init();

    // From the start offset 6, half a second at 8 ends exactly on the part's end: still on it.
    Travel(0.5f);
    EXPECT_EQ(level->CurrentPart(), first);
    EXPECT_FLOAT_EQ(level->TravelDistance(), 10.0f);
    ExpectNear(Driver(), {0, 0, 10});
    // At the full length the strip has turned the driver by 90 degrees, so forward is +x.
    ExpectNear(chain->transform()->rotation() * vec3(0, 0, 1), {1, 0, 0});

    // 3 past the end: the next part starts at 0, and the driver stays where it was this frame.
    Travel(0.375f);
    EXPECT_EQ(level->CurrentPart(), second);
    EXPECT_FLOAT_EQ(level->TravelDistance(), 0.0f);
    // The total grows by the finished part's length, 10, and not by the 13 units really travelled.
    EXPECT_FLOAT_EQ(level->totalPartTravelDistance, 10.0f);
    ExpectNear(Driver(), {0, 0, 10});
    EXPECT_FLOAT_EQ(gameplay->Speed, 12.0f);
    EXPECT_THAT(journal, ElementsAre("exit First", "enter Second"));

    // The new speed carries the driver on.
    Travel(0.25f);
    // A quarter of a second at the new speed of 12 is 3; at the old speed it would be 2.
    EXPECT_FLOAT_EQ(level->TravelDistance(), 3.0f);
    EXPECT_FLOAT_EQ(level->GlobalTravelDistance(), 13.0f);
    ExpectNear(Driver(), {0, 0, 13});
    EXPECT_EQ(wins, 0);
}

// 6 + 8 = 14 is past the length of 10. No part follows, so the level leaves the last one and
// enters it again.
TEST_F(LevelTest, LeavingTheOnlyPartLeavesAndEntersItAgainAndLands) {
    AddStrip("Only");
    level->Init();
    // Init puts the chain on the first part without calling its Enter.
    EXPECT_THAT(journal, IsEmpty());

    Travel(1.0f);

    EXPECT_THAT(journal, ElementsAre("exit Only", "enter Only"));
    // The end of the last part starts the landing, which ends in the win.
    EXPECT_TRUE(gameplay->Finished());
    // The index has gone one past the only part, while CurrentPart() still answers with that part.
    EXPECT_EQ(level->iPath, 1);
    EXPECT_EQ(level->CurrentPart()->name(), "Only");
}

// The parts are 1 long and each Travel covers 8 units, so every call passes the end. Because the
// overshoot is dropped, it moves on by exactly one part.
TEST_F(LevelTest, OnlyTheSecondToLastPartPaysForTheBabiesAndBringsTheFogIn) {
    for (const char* name : {"P0", "P1", "P2", "P3"}) {
        AddStrip(name, 1.0f);
    }
    level->Init();
    // The level only counts the chain's followers.
    chain->bodyParts.resize(3);
    gameplay->EarnedGem = 5;
    engine::RenderSettings::SetFogStartDistance(0.0f);
    engine::RenderSettings::SetFogEndDistance(400.0f);
    // Runs the world and not the level, so the fog changes while the chain stays on its part.
    const auto stepSeconds = [this](float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += 0.1f) {
            world.Step(0.1f);
        }
    };

    Travel(1.0f);  // onto P1
    stepSeconds(1.0f);
    // Entering P1 must neither pay nor touch the fog, even after a second has passed.
    EXPECT_EQ(gameplay->EarnedGem, 5);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 0.0f);

    Travel(1.0f);  // onto P2, the second-to-last
    EXPECT_EQ(gameplay->EarnedGem, 5 + 3 * GameConstanst::BABY_VALUE);
    stepSeconds(1.0f);
    // After one second the fog is still on its way, between the old distance and the near one,
    // which shows that it moves gradually and does not jump.
    const float startMidway = engine::RenderSettings::fogStartDistance();
    EXPECT_GT(startMidway, 0.0f);
    EXPECT_LT(startMidway, GameConstanst::FogStartDistanceNear);
    EXPECT_LT(engine::RenderSettings::fogEndDistance(), 400.0f);
    // Together with the second before, 4.5 seconds have passed since P2 was entered, by which time
    // both distances must have arrived.
    stepSeconds(3.5f);
    EXPECT_NEAR(engine::RenderSettings::fogStartDistance(), GameConstanst::FogStartDistanceNear,
                1e-3f);
    EXPECT_NEAR(engine::RenderSettings::fogEndDistance(), GameConstanst::FogEndDistanceNear, 1e-3f);

    Travel(1.0f);  // onto P3
    // Still the amount from P2, 5 and 3 for the babies: entering the last part does not pay again.
    EXPECT_EQ(gameplay->EarnedGem, 8);
    EXPECT_EQ(wins, 0);
}

// From the start offset 6, going back 2 leaves 4, a fraction of 0.4 and so a turn of 36 degrees.
// Going back 10 more stops at 0 and does not return to an earlier place. The driver moves at once,
// with no frame of travel between.
TEST_F(LevelTest, ThrowBackMovesTheChainBackButNotPastThePartsStart) {
    AddStrip("Road")->transform()->SetPosition({5, 0, 0});
    level->Init();

    level->ThrowBack(2.0f);
    EXPECT_FLOAT_EQ(level->TravelDistance(), 4.0f);
    ExpectNear(Driver(), {5, 0, 4});
    ExpectNear(chain->transform()->rotation() * vec3(0, 0, 1),
               engine::AngleAxis(36.0f, kUp) * vec3(0, 0, 1));

    level->ThrowBack(10.0f);
    EXPECT_FLOAT_EQ(level->TravelDistance(), 0.0f);
    ExpectNear(Driver(), {5, 0, 0});
    ExpectNear(chain->transform()->rotation() * vec3(0, 0, 1), {0, 0, 1});
}

// --- Length and layout ---

TEST_F(LevelTest, InitBuildsEveryPartAndCountsAllButAPlainFinishLine) {
    Strip* road = AddStrip("Road", 40.0f);
    auto* finish =
        engine::GameObject::Create("Finish", level->transform())->AddComponent<FinishLine>();
    finish->length = 30.0f;
    auto* plus =
        engine::GameObject::Create("Plus", level->transform())->AddComponent<FinishLinePlus>();
    plus->length = 7.0f;
    Strip* hidden = AddStrip("Hidden", 100.0f);
    hidden->gameObject()->SetActive(false);

    level->Init();

    EXPECT_FLOAT_EQ(level->Length(), 47.0f);
    EXPECT_EQ(road->inits, 1);
    EXPECT_EQ(hidden->inits, 0);
    EXPECT_EQ(level->levelParts.size(), 3u);
    EXPECT_EQ(level->CurrentPart(), road);
    EXPECT_FLOAT_EQ(level->TravelDistance(), GameConstanst::StartPosition);
    // TravelTime() is a fraction of the current part and not a time: the offset 6 on a part of 40.
    EXPECT_FLOAT_EQ(level->TravelTime(), 6.0f / 40.0f);
}

// The first part keeps its place and the rest follow from it. The corner ends at (1, 0, 2) + (10,
// 0, 10) = (11, 0, 12) heading +x, and the next strip, 4 long, then ends at (15, 0, 12). The
// corner is never built: its end and its direction come from its control points.
TEST_F(LevelTest, ValidateLaysEachPartAtTheEndOfTheOneBefore) {
    // An L-shaped road at (1, 0, 2) ending at local (10, 0, 10) heading +x, then two more.
    auto* corner = engine::GameObject::Create("Corner", level->transform())
                       ->AddComponent<RoadCreator::GroupPath>();
    corner->transform()->SetPosition({1, 0, 2});
    corner->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    Strip* after = AddStrip("After", 4.0f);
    Strip* last = AddStrip("Last", 3.0f);

    level->ValidateLevelPart();

    ExpectNear(corner->transform()->position(), {1, 0, 2});
    ExpectNear(after->transform()->position(), {11, 0, 12});
    ExpectNear(after->transform()->forward(), {1, 0, 0});
    ExpectNear(last->transform()->position(), {15, 0, 12});
    // The parts are linked both ways. The first has nothing behind it and the last nothing ahead,
    // which is tested as null below.
    EXPECT_EQ(corner->Next.get(), after);
    EXPECT_EQ(after->Backward.get(), corner);
    EXPECT_EQ(after->Next.get(), last);
    EXPECT_EQ(last->Backward.get(), after);
    EXPECT_FALSE(last->Next);
    EXPECT_FALSE(corner->Backward);
}

// --- Decorations ---

// Three parts, each with a decoration of five theme objects.
class LevelDecorationTest : public LevelTest {
protected:
    // The theme is chosen and the parts are linked before Init, because the first check expects
    // the decorations to be set up as soon as the level has started.
    LevelDecorationTest() {
        for (const char* name : {"P0", "P1", "P2"}) {
            Strip* part = AddStrip(name, 1.0f);
            auto* decor = engine::GameObject::Create("Decor", part->transform())
                              ->AddComponent<EnvironmentPart>();
            // The objects are added in the order of the theme values, so that the index of an
            // object is its theme.
            for (int k = 0; k < 5; ++k) {
                decor->themes.emplace_back(
                    engine::GameObject::Create("Theme" + std::to_string(k), decor->transform()));
            }
            decorations.push_back(decor);
        }
        level->theme = EnvironmentTheme::Abstract;
        level->ValidateLevelPart();
        level->Init();
    }

    // Reads each decoration's own active flag, in the order of the parts.
    [[nodiscard]] std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const EnvironmentPart* decor : decorations) {
            shown.push_back(decor->gameObject()->activeSelf());
        }
        return shown;
    }

    std::vector<EnvironmentPart*> decorations;
};

TEST_F(LevelDecorationTest, TheCurrentAndTheNextPartShowTheirDecorationsInTheLevelsTheme) {
    EXPECT_THAT(Shown(), ElementsAre(true, true, false));
    EXPECT_EQ(level->environmentParts.size(), 3u);
    // The hidden decoration is checked too: its theme is chosen at the start and not when it first
    // appears.
    for (const EnvironmentPart* decor : decorations) {
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(decor->themes[static_cast<std::size_t>(k)]->activeSelf(),
                      k == static_cast<int>(EnvironmentTheme::Abstract));
        }
    }

    Travel(1.0f);  // onto P1: its successor is shown, its predecessor hidden
    EXPECT_THAT(Shown(), ElementsAre(false, true, true));
    Travel(1.0f);  // onto P2, the last
    EXPECT_THAT(Shown(), ElementsAre(false, false, true));
}

// 4000 draws over four themes give about 1000 each. The spread of such a count is about 27, so a
// tolerance of 150 leaves ample room, and the fixed seed makes the draws repeatable.
TEST(LevelThemeTest, RandomThemeDrawsTheFirstFourAboutEquallyAndNeverWater) {
    engine::World world;
    Level* level = engine::GameObject::Create("Level")->AddComponent<Level>();
    engine::Random::Seed(20);
    std::array<int, 5> counts{};
    for (int i = 0; i < 4000; ++i) {
        level->RandomTheme();
        ++counts[static_cast<std::size_t>(level->theme)];
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(counts[static_cast<std::size_t>(k)], 1000, 150) << k;
    }
    EXPECT_EQ(counts[static_cast<std::size_t>(EnvironmentTheme::Water)], 0);
}

// --- Level files ---

// A copy of the level file at "Levels/<path>" in the scene.
Level* LoadLevelFile(const std::string& path) {
    // The component types are registered before the file is read. The loaded object is only a
    // source: the test gets an instance of its own, so changes to it do not reach the source. A
    // file that cannot be loaded gives null, which callers must check.
    RegisterElementComponents();
    RegisterTrackComponents();
    const engine::GameObject* source = engine::Resources::Load("Levels/" + path);
    if (source == nullptr) {
        return nullptr;
    }
    return engine::Instantiate(*source)->GetComponent<Level>();
}

class LevelFileTest : public ::testing::TestWithParam<const char*> {
protected:
    engine::World world;
};

TEST_P(LevelFileTest, PartsLieEndToEndAsTheLevelWouldLayThemAndTheLevelStarts) {
    // Seeded because starting a level draws random values; the checks after Init use ranges or the
    // level's own choice.
    engine::Random::Seed(3);
    Level* level = LoadLevelFile(GetParam());
    ASSERT_NE(level, nullptr);
    struct Placement {
        vec3 position;
        vec3 forward;
        vec3 up;
        LevelPart* backward;
        LevelPart* next;
    };
    // Used once before and once after the level lays its parts, so it must read everything into
    // values. A list of parts alone would show the new layout both times.
    const auto placements = [level] {
        std::vector<Placement> all;
        for (LevelPart* part : level->GetComponentsInChildren<LevelPart>()) {
            const engine::Transform& at = *part->transform();
            all.push_back(
                {at.position(), at.forward(), at.up(), part->Backward.get(), part->Next.get()});
        }
        return all;
    };
    const std::vector<Placement> authored = placements();

    // Laying the parts again must change nothing, neither their places nor their links. If a
    // file's stored layout differs from the level's own rule, one of the comparisons below fails.
    level->ValidateLevelPart();

    const std::vector<Placement> laid = placements();
    // Fatal, because the loop uses the same index for both lists.
    ASSERT_EQ(laid.size(), authored.size());
    for (std::size_t k = 0; k < laid.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectNear(authored[k].position, laid[k].position, 1e-4f);
        ExpectNear(authored[k].forward, laid[k].forward, 1e-4f);
        ExpectNear(authored[k].up, laid[k].up, 1e-4f);
        EXPECT_EQ(authored[k].backward, laid[k].backward);
        EXPECT_EQ(authored[k].next, laid[k].next);
    }

    level->Init();
    EXPECT_GE(level->SnakeLength(), 3);
    EXPECT_LE(level->SnakeLength(), 6);
    for (const engine::Ref<LevelPart>& part : level->levelParts) {
        // Only road stretches are built from samples and have to reach this length; flights and
        // finish lines are passed over.
        if (auto* road = dynamic_cast<RoadCreator::GroupPath*>(part.get()); road != nullptr) {
            EXPECT_TRUE(road->Initialized());
            EXPECT_GE(road->Length(), 40.0f) << road->name();
        }
    }
    EXPECT_GE(level->Length(), 40.0f);
    // Each decoration shows its own copy of the level's theme.
    ASSERT_FALSE(level->environmentParts.empty());
    for (const engine::Ref<EnvironmentPart>& decor : level->environmentParts) {
        ASSERT_EQ(decor->themes.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k) {
            const engine::GameObject& theme = *decor->themes[k];
            // The theme object has to hang under its own decoration. A reference still pointing at
            // the loaded source would have another parent.
            EXPECT_EQ(theme.transform()->parent(), decor->transform());
            EXPECT_EQ(theme.activeSelf(), k == static_cast<std::size_t>(level->theme));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LevelFiles, LevelFileTest,
                         ::testing::Values("Test/Straight", "Test/Corner", "Test/AirGap",
                                           "Test/Finish", "Level1", "Level2"));

TEST_F(LevelTest, TheFinishLevelLabelsItsSixBalloonsAndHidesThemUntilTheFinish) {
    engine::Random::Seed(5);
    Level* loaded = LoadLevelFile("Test/Finish");
    ASSERT_NE(loaded, nullptr);
    loaded->Init();
    // The finish line has to be the level's last part; any other kind there makes the cast null
    // and stops the test.
    const auto* finish = dynamic_cast<const FinishLine*>(loaded->levelParts.back().get());
    ASSERT_NE(finish, nullptr);
    ASSERT_EQ(finish->bonusElements.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        const BonusCoinElement& balloon = *finish->bonusElements[k];
        // The labels count from 1 while the list counts from 0, so they run from X1 to X6.
        EXPECT_EQ(balloon.textMesh->text, fmt::format("X{}", k + 1));
        EXPECT_FALSE(balloon.gameObject()->activeSelf());
    }
}

TEST_F(LevelTest, TheChainRunsTheAirGapLevelWithoutJumpsFliesOverTheGapAndLands) {
    // Replaces the level that the fixture made, so that Travel moves the loaded one.
    level = LoadLevelFile("Test/AirGap");
    ASSERT_NE(level, nullptr);
    level->Init();
    // As the controller sets it from the first part.
    gameplay->Speed = level->CurrentPart()->speed;
    const LevelPart* airLine = level->levelParts[1].get();
    // Starts from the point at the start offset, where the chain enters, so that the first frame
    // is also checked for a jump.
    vec3 previous = level->CurrentPart()->GetPointAtTime(level->TravelTime());
    float highest = 0.0f;
    int frames = 0;
    // The limit of 3000 frames, 50 seconds, ends the loop if the landing never comes; the check
    // after it then fails.
    for (; !gameplay->Finished() && frames < 3000; ++frames) {
        Travel(1.0f / 60.0f);
        const vec3 now = Driver();
        // A frame carries the chain a sixth of a unit forward; the flight adds a little height.
        EXPECT_LT(glm::distance(previous, now), 0.4f) << "frame " << frames;
        // Only heights reached on the flight count, so a high place on the roads could not pass
        // for it.
        if (level->CurrentPart() == airLine) {
            highest = std::max(highest, now.y);
        }
        previous = now;
    }
    EXPECT_TRUE(gameplay->Finished());
    // 40.5 + 15 + 40.5 units less the start offset, at 10 units per second.
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 9.0f, 0.2f);
    EXPECT_NEAR(highest, 3.0f, 0.05f);
    // The chain lands at 95 and not at 96, because each road counts half a unit more than its
    // samples span: 40 + 15 + 40.
    ExpectNear(Driver(), {0, 0, 95}, 0.2f);
}

}  // namespace level_test
