/*
 * Checks where track parts with a flight put their points, elements and balloons, which way they
 * face and which sounds they play. The fixture builds a small world, and each test sets a part's
 * fields by hand and calls Init, Enter and Exit itself, in place of a running controller. Children
 * have to hang under a part before its Init, because that is when a finish or an air line spreads
 * them along the flight. While a finish is active, a world step fades its balloons by their
 * distance from the chain's head.
 */
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundRecorder.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/chain/Character.h"
#include "game/elements/BonusCoinElement.h"
#include "game/elements/Element.h"
#include "game/elements/ElementComponents.h"
#include "game/elements/GroupElement.h"
#include "game/loop/Gameplay.h"
#include "game/track/AirLine.h"
#include "game/track/FinishLine.h"
#include "game/track/FinishLinePlus.h"
#include "game/track/GroupPath.h"

namespace flight_test {

using engine::SoundPlay;
using glm::vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr vec3 kUp{0.0f, 1.0f, 0.0f};

// An element that only stands where it is put.
class Hanger : public Element {
public:
    void Init() override {}
    void OnHit(engine::GameObject& /*collider*/) override {}
};

// A world whose sounds go to a recorder, with a controller that does not run by itself and
// a chain whose head stands at (1, 0, 0).
class FlightTest : public ::testing::Test {
protected:
    // Install takes ownership of the recorder and hands back a reference, which the tests use to
    // read the plays. The member initialisers have already created the controller and the chain
    // when this body runs.
    FlightTest()
        : recorder(engine::Sound::Install(world, std::make_unique<engine::SoundRecorder>())) {
        // Joins path and extension without looking at the disk, so every sound key resolves and
        // the tests need no sound files.
        engine::Sound::SetFileFinder(
            world,
            [](std::string_view path,
               std::string_view extension) -> std::optional<std::filesystem::path> {
                return std::filesystem::path(std::string(path) + std::string(extension));
            });
        RegisterElementComponents();
        // Has to happen before a test steps the world, or the controller would run its own game
        // loop on a scene that has no level.
        gameplay->SetEnabled(false);
        gameplay->character = chain;
        engine::GameObject* head = engine::GameObject::Create("Head", chain->transform());
        head->transform()->SetLocalPosition({1, 0, 0});
        chain->head = head->transform();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::Seed(11);
    }

    // The new object has no parent, so its local and world positions agree until a test moves it.
    // The pointer is only borrowed; the fixture never deletes it.
    template <class T>
    T* AddPart(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    // `count` balloons copied from the balloon prefab under `part`.
    static std::vector<BonusCoinElement*> AddBalloons(engine::Component& part, int count) {
        std::vector<BonusCoinElement*> balloons;
        // One loaded prefab serves all copies. Each copy is parented as it is made, so a later
        // Init on the part can find it, and a count of zero gives an empty list.
        const engine::GameObject* prefab = engine::Resources::Load("Elements/Balloon");
        for (int k = 0; k < count; ++k) {
            balloons.push_back(
                engine::Instantiate(*prefab, part.transform())->GetComponent<BonusCoinElement>());
        }
        return balloons;
    }

    // Reads the first material only, so the balloon needs a renderer with at least one material;
    // front() on an empty list is undefined.
    static float AlphaOf(BonusCoinElement& balloon) {
        return balloon.balloonRender->materials().front()->color.a;
    }

    // Declared first, because members are built in declaration order and the recorder and the
    // objects below need a live world. Destruction runs the other way, so the world goes last.
    engine::World world;
    engine::SoundRecorder& recorder;
    Gameplay* gameplay = engine::GameObject::Create("Gameplay")->AddComponent<Gameplay>();
    Character* chain = engine::GameObject::Create("Chain")->AddComponent<Character>();
};

// --- The flight ---

TEST_F(FlightTest, FlightFollowsTheCurveAboveTheSlopeAndFacesAlongThePart) {
    auto* finish = AddPart<FinishLine>("Finish");
    finish->transform()->SetPosition({0, 1, 0});
    finish->flyHeight = 2.0f;
    // Each key holds time, value, incoming slope and outgoing slope. Halfway between the first two
    // keys the curve is 0.5 + (4 - 0) * 0.5 / 8 = 0.75, above the 0.5 of a straight line, so the
    // 0.25 case also checks that the slopes are used.
    finish->flyCurve.keys = {{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}};
    const struct {
        float t;
        vec3 expected;
    } cases[] = {
        {0.0f, {0, 1, 0}},
        {0.25f, {0, 1 + 2 * 0.75f, 2.5f}},
        {0.5f, {0, 3, 5}},
        {1.0f, {0, 1, 10}},
        // Past the end the ground point stays at the end and the curve keeps its last value.
        {1.5f, {0, 1, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(finish->GetPointAtTime(c.t), c.expected);
        // GetPointAtTime also leaves its result in this field, so it has to be read before the
        // next time is asked for.
        ExpectNear(finish->flyingPosition, c.expected);
        // The facing stays level along the part even where the curve climbs or falls.
        ExpectNear(finish->GetDirectionAtTime(c.t) * vec3(0, 0, 1), {0, 0, 1});
    }
    ExpectNear(finish->EndPoint(), {0, 1, 10});
}

TEST_F(FlightTest, BalloonsAtTheConstructionValuesClampForwardButFollowTheSlopeDown) {
    // Pitched down: the part's 10 units end 6 lower and 8 further.
    auto* finish = AddPart<FinishLine>("Finish");
    // The direction has length 1, so the 10 units of the part scale it directly to 6 down and 8
    // forward.
    finish->transform()->SetRotation(engine::LookRotation({0, -0.6f, 0.8f}, kUp));
    const std::vector<BonusCoinElement*> balloons = AddBalloons(*finish, 3);

    finish->Init();

    // Times 2.5, 3.0 and 3.5: y = 3 − 6t.
    const float heights[] = {-12.0f, -15.0f, -18.0f};
    // Balloons stand 25, 30 and 35 units along, far beyond the 10 units of this part. The first
    // has t = 25 / 10 = 2.5, so its height is 3 - 6 * 2.5 = -12, while its forward place is held
    // at the end, z = 8.
    for (std::size_t k = 0; k < balloons.size(); ++k) {
        SCOPED_TRACE(k);
        const engine::Transform& placed = *balloons[k]->transform();
        EXPECT_NEAR(placed.position().y, heights[k], 1e-4f);
        EXPECT_NEAR(placed.position().z, 8.0f, 1e-4f);
        // The sideways place varies, so only its range is checked. The pitch turns about the x
        // axis and leaves this value alone.
        EXPECT_GE(placed.localPosition().x, -2.0f);
        EXPECT_LE(placed.localPosition().x, 1.0f);
    }
}

TEST_F(FlightTest, FourBalloonsAreLabelledScaledColouredInTurnAndShownOnEntering) {
    auto* finish = AddPart<FinishLine>("Finish");
    // Long enough to hold all four balloons: the last stands at 25 + 5 * 3 = 40, so nothing is
    // clamped and the spacing shows directly.
    finish->length = 60.0f;
    // Three colours for four balloons make the choice wrap: the last one has index 3 % 3 = 0 and
    // is red again. The single text colour has to serve all four.
    finish->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    finish->textColors = {{1, 1, 1, 1}};
    const std::vector<BonusCoinElement*> balloons = AddBalloons(*finish, 4);
    // A balloon that is already hidden must still be found, labelled and placed by Init, and shown
    // by Enter like the others.
    balloons[3]->gameObject()->SetActive(false);

    finish->Init();

    ASSERT_EQ(finish->bonusElements.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        BonusCoinElement& balloon = *balloons[k];
        // The list keeps the order of the children, which decides the label, scale, colour and
        // distance of each balloon.
        EXPECT_EQ(finish->bonusElements[k].get(), &balloon);
        EXPECT_EQ(balloon.textMesh->text, fmt::format("X{}", k + 1));
        EXPECT_FLOAT_EQ(balloon.transform()->localScale().x, 1.0f + 0.01f * static_cast<float>(k));
        EXPECT_EQ(balloon.balloonRender->materials().front()->color, finish->colors[k % 3]);
        EXPECT_FALSE(balloon.gameObject()->activeSelf());
        EXPECT_NEAR(balloon.transform()->localPosition().z, 25.0f + 5.0f * static_cast<float>(k),
                    1e-4f);
    }
    EXPECT_FALSE(finish->active);

    finish->Enter();
    EXPECT_TRUE(finish->active);
    for (const BonusCoinElement* balloon : balloons) {
        EXPECT_TRUE(balloon->gameObject()->activeSelf());
    }
    EXPECT_THAT(recorder.plays(), ElementsAre(SoundPlay{"Sounds/DM-CGS-46", 1.0f}));
    finish->Exit();
    EXPECT_FALSE(finish->active);
}

TEST_F(FlightTest, BalloonsWithoutColoursKeepTheirLookAndStayShown) {
    auto* finish = AddPart<FinishLine>("Finish");
    const std::vector<BonusCoinElement*> balloons = AddBalloons(*finish, 2);
    // Copied by value before Init, so a later change to the material cannot alter what the test
    // compares with.
    const glm::vec4 authored = balloons[0]->balloonRender->sharedMaterial()->color;

    finish->Init();

    for (BonusCoinElement* balloon : balloons) {
        EXPECT_TRUE(balloon->gameObject()->activeSelf());
        EXPECT_EQ(balloon->balloonRender->materials().front()->color, authored);
    }
}

TEST_F(FlightTest, ActiveBalloonsFadeOutBetweenTwentyAndTwentyFiveUnitsFromTheHead) {
    auto* finish = AddPart<FinishLine>("Finish");
    const std::vector<BonusCoinElement*> balloons = AddBalloons(*finish, 5);
    finish->Init();
    finish->Enter();
    // Alpha is (25 - distance) / 5 held between 0 and 1, so 22.5 gives 0.5. The values 20 and 25
    // test both edges, 10 and 30 the clamping beyond them.
    const float distances[] = {10.0f, 20.0f, 22.5f, 25.0f, 30.0f};
    const float alphas[] = {1.0f, 1.0f, 0.5f, 0.0f, 0.0f};
    for (std::size_t k = 0; k < 5; ++k) {
        // Measured from the head at (1, 0, 0), not from the chain's root. From the root, the
        // balloon at 20 would be about 20.02 away and slightly faded, which the tight tolerance
        // would catch.
        balloons[k]->transform()->SetPosition(vec3(1, 0, 0) + vec3(0, 0, distances[k]));
    }

    world.Step();

    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(distances[k]);
        EXPECT_NEAR(AlphaOf(*balloons[k]), alphas[k], 1e-5f);
        EXPECT_NEAR(balloons[k]->textRender->materials().front()->color.a, alphas[k], 1e-5f);
    }

    // Left, the part no longer fades its balloons.
    finish->Exit();
    // Far beyond the fade range: an active part would take this balloon to alpha 0, so the 1 it
    // keeps shows that Exit stopped the fading.
    balloons[0]->transform()->SetPosition({0, 0, 100});
    world.Step();
    EXPECT_FLOAT_EQ(AlphaOf(*balloons[0]), 1.0f);
}

// --- Air lines ---

// A corner road that leaves heading +x at (10, 0, 10), an air line at its end and the next
// road's start 20 further and 4 lower.
class AirLineTest : public FlightTest {
protected:
    // The three parts already exist here, since member initialisers run before this body and after
    // the base fixture's constructor.
    AirLineTest() {
        // The first stretch heads +z and the last +x, so a part that took its heading from the
        // wrong end of the road would face the wrong way.
        before->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
        after->transform()->SetPosition({30, -4, 10});
        air->transform()->SetPosition({10, 0, 10});
        air->Backward = before;
        air->Next = after;
        const float sideways[] = {0.5f, -1.0f, 1.5f, 0.0f};
        for (const float x : sideways) {
            auto* hanger =
                engine::GameObject::Create("Hanger", air->transform())->AddComponent<Hanger>();
            // Height and forward start at 9, a value no flight position here has, so an element
            // that was not moved stands out. Only x should survive Init.
            hanger->transform()->SetLocalPosition({x, 9, 9});
            hangers.push_back(hanger);
        }
    }

    RoadCreator::GroupPath* before = AddPart<RoadCreator::GroupPath>("Before");
    RoadCreator::GroupPath* after = AddPart<RoadCreator::GroupPath>("After");
    AirLine* air = AddPart<AirLine>("Air");
    std::vector<Hanger*> hangers;
};

TEST_F(AirLineTest, ElementsSpreadOverTheMiddleOfTheFlightKeepingTheirSideways) {
    air->Init();

    ExpectNear(air->transform()->forward(), {1, 0, 0});
    // t = 0.2, 0.35, 0.5, 0.65 of 20 forward, with the height 3 above the slope 4 down.
    const float times[] = {0.2f, 0.35f, 0.5f, 0.65f};
    const float sideways[] = {0.5f, -1.0f, 1.5f, 0.0f};
    // Four elements share the stretch from 0.2 to 0.8 in steps of 0.6 / 4 = 0.15. The second has t
    // = 0.35, so it stands at height 3 - 4 * 0.35 = 1.6 and 20 * 0.35 = 7 forward.
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(times[k]);
        ExpectNear(hangers[k]->transform()->localPosition(),
                   {sideways[k], 3.0f - 4.0f * times[k], 20.0f * times[k]}, 1e-4f);
    }
    // The direction in flight follows the slope to the next road, while the outgoing direction
    // below is level again.
    ExpectNear(air->GetDirectionAtTime(0.9f) * vec3(0, 0, 1), glm::normalize(vec3(20, -4, 0)));
    ExpectNear(air->OutDirection(), {1, 0, 0});
    // The end lies 100 units ahead of the air line at its own height, and does not depend on where
    // the next road starts.
    ExpectNear(air->EndPoint(), {110, 0, 10});
}

TEST_F(AirLineTest, WithoutANextPartTheElementsStayWhereTheyAre) {
    // The road behind is still set, so this shows that both neighbours are needed: without the
    // next one Init does not even turn the part.
    air->Next = nullptr;
    air->Init();
    for (const Hanger* hanger : hangers) {
        EXPECT_FLOAT_EQ(hanger->transform()->localPosition().y, 9.0f);
        EXPECT_FLOAT_EQ(hanger->transform()->localPosition().z, 9.0f);
    }
    ExpectNear(air->transform()->forward(), {0, 0, 1});
}

TEST_F(AirLineTest, EnteringPlaysTheTakeOffSound) {
    air->Enter();
    EXPECT_THAT(recorder.plays(), ElementsAre(SoundPlay{"Sounds/DM-CGS-46", 1.0f}));
}

// --- The finish with a jump ---

TEST_F(FlightTest, EnteringAPlusFinishStartsOneJumpAndItPlacesNoBalloons) {
    auto* plus = AddPart<FinishLinePlus>("Plus");
    const std::vector<BonusCoinElement*> balloons = AddBalloons(*plus, 1);
    // Taken before Init, to show that this kind of finish leaves its balloons where the prefab put
    // them.
    const vec3 authored = balloons[0]->transform()->localPosition();

    plus->Init();
    EXPECT_THAT(plus->bonusElements, IsEmpty());
    ExpectNear(balloons[0]->transform()->localPosition(), authored);

    plus->Enter();
    EXPECT_TRUE(plus->active);
    // The take-off sound, then the chain's jump sound, once.
    ASSERT_THAT(recorder.plays(), ::testing::SizeIs(2));
    EXPECT_EQ(recorder.plays()[0], (SoundPlay{"Sounds/DM-CGS-46", 1.0f}));
    EXPECT_EQ(recorder.plays()[1].path, "Sounds/DM-CGS-47");
    EXPECT_FALSE(plus->IsAirLine());
}

}  // namespace flight_test
