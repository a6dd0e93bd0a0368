// The element kinds acting on a live chain: each test builds the element in a running attempt
// and touches it as the chain's contact query would, with the leading baby at a chosen place.

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "HeadlessAttempt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/chain/Character.h"
#include "game/core/CoolPool.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/core/SkinModel.h"
#include "game/elements/BabyElement.h"
#include "game/elements/BlockObstacle.h"
#include "game/elements/BoxObstacle.h"
#include "game/elements/BreakObstacle.h"
#include "game/elements/CoinElement.h"
#include "game/elements/ColorObstacle.h"
#include "game/elements/CubeObstacle.h"
#include "game/elements/KeyElement.h"
#include "game/elements/PatrolObstacle.h"
#include "game/elements/SpinObstacle.h"
#include "game/elements/Springs.h"

namespace element_kinds_test {

using engine::GameObject;

// StepSeconds counts one attempt step as this long, so the times used in the tests hold only while
// HeadlessAttempt steps at 60 frames a second.
constexpr float kDt = 1.0f / 60.0f;

// Every test starts inside an attempt that is already playing. An element is built and given its
// fields first, then Init runs, and only then is it touched, because Init reads those fields. The
// tests call OnHit themselves, so no collider has to overlap for a hit to happen.
class ElementKindsTest : public ::testing::Test {
protected:
    ElementKindsTest() { Game().Play(); }

    static Gameplay& Game() { return HeadlessAttempt::Game(); }
    static Character& Chain() { return *Game().character; }
    static std::size_t Followers() { return Chain().Babies().size(); }

    // Rounds to the nearest whole frame, so 0.55 seconds is 33 steps. Plain truncation could lose
    // a frame whenever the float division lands just under a whole number. A time below half a
    // frame, or a negative one, runs no step.
    void StepSeconds(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / kDt)); frames > 0; --frames) {
            attempt_.Step();
        }
    }

    // A stand-in for the chain's leading baby, at local x `x` of `row`.
    GameObject& BabyAt(const engine::Transform& row, float x) {
        // Goes through the row's own frame because elements stand turned by a quarter. With the
        // row at (30, 0, 5), a local x of -1.2 becomes world z 6.2 while world x stays 30, so code
        // that compared world x would pick the wrong cell.
        baby_->transform()->SetPosition(row.TransformPoint({x, 0.0f, 0.0f}));
        return *baby_;
    }

    // An element of kind T on an object of its own, away from the road, turned so that a wrong
    // frame would show.
    template <class T>
    T* AddElement(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(GameConstanst::Element);
        object->transform()->SetPosition({30.0f, 0.0f, 5.0f});
        object->transform()->SetRotation(engine::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
        return object->AddComponent<T>();
    }

    // The offset is set in the parent's frame, so the children line up along the element's own x
    // axis, whichever way it is turned. The parent's hierarchy holds the child; the returned
    // pointer is only a view of it.
    static GameObject* Child(engine::Transform& parent, const char* name, float x) {
        GameObject* child = GameObject::Create(name, &parent);
        child->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        return child;
    }

    HeadlessAttempt attempt_{"Levels/Test/Straight"};
    GameObject* baby_ = GameObject::Create("Baby Stand-In");
};

TEST_F(ElementKindsTest, ABoxRowHitsTheColumnInFrontOfTheLeadingBaby) {
    // Three columns of unit crates, two high.
    auto* row = AddElement<BoxObstacle>("Boxes");
    // Columns stand at -1, 0 and 1, each one unit wide, so the row reaches from -1.5 to 1.5. Each
    // column gets as many crates as its entry in heights.
    for (int i = 0; i < 3; ++i) {
        GameObject* column = Child(*row->transform(), "Column", static_cast<float>(i - 1));
        auto* stack = column->AddComponent<ColumnBox>();
        stack->boxCollider = column->AddComponent<engine::BoxCollider>();
        Child(*column->transform(), "Crate", 0.0f);
        Child(*column->transform(), "Crate", 0.0f);
        row->columns.emplace_back(stack);
    }
    row->heights = {2, 2, 2};
    row->Init();
    // Init sizes each collider to its stack: two unit crates give a height of 2.
    EXPECT_EQ(row->columns[0]->boxCollider->size, glm::vec3(1.0f, 2.0f, 1.0f));

    struct Case {
        float x;
        std::vector<int> heights;
    };
    // The hits add up on one row that is not rebuilt between cases. x = -1.2 falls in column 0,
    // 0.2 in column 1 and 1.4 in column 2, each losing one crate. x = 1.6 is past the edge at 1.5,
    // so the heights stay and no baby is lost.
    for (const Case& c : std::vector<Case>{
             {-1.2f, {1, 2, 2}}, {0.2f, {1, 1, 2}}, {1.4f, {1, 1, 1}}, {1.6f, {1, 1, 1}}}) {
        SCOPED_TRACE(c.x);
        const std::size_t before = Followers();
        row->OnHit(BabyAt(*row->transform(), c.x));
        EXPECT_EQ(Followers(), c.x < 1.5f ? before - 1 : before);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(row->columns[k]->Height(), c.heights[k]) << "column " << k;
        }
    }
    // A column of one that is hit goes away whole; a column of none costs nothing.
    ColumnBox& first = *row->columns[0];
    // The collider shrinks with the stack and keeps its foot on the ground: one remaining crate
    // puts the centre at half a unit.
    EXPECT_EQ(first.boxCollider->center, glm::vec3(0.0f, 0.5f, 0.0f));
    row->OnHit(BabyAt(*row->transform(), -1.0f));
    EXPECT_EQ(first.Height(), 0);
    EXPECT_FALSE(first.gameObject()->activeSelf());
    const std::size_t before = Followers();
    row->OnHit(BabyAt(*row->transform(), -1.0f));
    EXPECT_EQ(Followers(), before);
}

TEST_F(ElementKindsTest, AColourBlockShowsItsCountAndTheColourOfItsCount) {
    auto* row = AddElement<ColorObstacle>("Colours");
    row->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    // The blocks share one material, as blocks built from one prefab do.
    const auto shared = std::make_shared<engine::Material>("Block", glm::vec4(1.0f));
    for (int i = 0; i < 3; ++i) {
        GameObject* block = Child(*row->transform(), "Block", static_cast<float>(i - 1));
        auto* renderer = block->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        row->renderers.emplace_back(renderer);
        row->texts.emplace_back(
            Child(*block->transform(), "Number", 0.0f)->AddComponent<engine::TextMesh>());
    }
    // One block starts at 0, so the smallest value is 0 and Init has a block to hide.
    row->values = {3, 1, 0};
    row->Init();
    EXPECT_EQ(row->MinValue(), 0);

    // These lambdas look the block up at each call, so they show the state after the latest hit
    // and not the state after Init.
    const auto colour = [row](std::size_t i) { return row->renderers[i]->material()->color; };
    const auto text = [row](std::size_t i) { return row->texts[i]->text; };
    const auto shown = [row](std::size_t i) {
        return row->renderers[i]->gameObject()->activeSelf();
    };
    // Init picks the colour at the count minus one: 3 takes colors[2] and 1 takes colors[0].
    EXPECT_EQ(colour(0), row->colors[2]);
    EXPECT_EQ(text(0), "3");
    EXPECT_EQ(colour(1), row->colors[0]);
    EXPECT_FALSE(shown(2));

    // Hits far outside the row count as its end cells.
    struct Hit {
        float x;
        int value;
        std::size_t colour;
    };
    std::size_t followers = Followers();
    // Both hits land on block 0, taking it from 3 to 2 and then to 1. After a hit the expected
    // colour index equals the new count, so the first hit still shows colors[2] and the second
    // shows colors[1].
    for (const Hit& hit : std::vector<Hit>{{-9.0f, 2, 2}, {-1.0f, 1, 1}}) {
        SCOPED_TRACE(hit.value);
        row->OnHit(BabyAt(*row->transform(), hit.x));
        EXPECT_EQ(Followers(), --followers);
        EXPECT_EQ(row->values[0], hit.value);
        EXPECT_EQ(text(0), std::to_string(hit.value));
        EXPECT_EQ(colour(0), row->colors[hit.colour]);
    }
    // x = 0.1 is in the middle block, whose count of 1 drops to 0. The baby is still paid for, and
    // the block is then hidden.
    row->OnHit(BabyAt(*row->transform(), 0.1f));
    EXPECT_EQ(Followers(), --followers);
    EXPECT_EQ(row->values[1], 0);
    EXPECT_FALSE(shown(1));
    // A block at 0 costs nothing.
    row->OnHit(BabyAt(*row->transform(), 9.0f));
    EXPECT_EQ(Followers(), followers);
    // The other blocks' colours are their own.
    EXPECT_NE(row->renderers[0]->material(), row->renderers[1]->material());
}

TEST_F(ElementKindsTest, ACubeCostsABabyWithoutPausingTheCameraAndTumblesAway) {
    auto* row = AddElement<CubeObstacle>("Cubes");
    for (int i = 0; i < 2; ++i) {
        // Two cubes, at -0.5 and 0.5, meet at the row's centre, so -0.4 touches the first and 0.4
        // the second.
        row->cubes.emplace_back(
            Child(*row->transform(), "Cube", static_cast<float>(i) - 0.5f)->transform());
    }
    row->values = {1, 0};
    row->Init();
    EXPECT_TRUE(row->cubes[0]->gameObject()->activeSelf());
    EXPECT_FALSE(row->cubes[1]->gameObject()->activeSelf());

    const std::size_t before = Followers();
    row->OnHit(BabyAt(*row->transform(), -0.4f));
    EXPECT_EQ(Followers(), before - 1);
    // This flag is what separates a cube from an obstacle that halts the chain's camera; a cube
    // takes a baby and leaves it unset.
    EXPECT_FALSE(Chain().HitObstacle());
    EXPECT_EQ(row->values[0], 0);
    // By 0.55 seconds the tumble is over and the cube has shrunk to nothing. The count is already
    // 0 right after the hit, so the rule does not wait for the animation.
    StepSeconds(0.55f);
    EXPECT_NEAR(row->cubes[0]->localScale().x, 0.0f, 1e-4f);
    // Neither touch may cost a baby: the first cube has been used up, and the second started at 0.
    row->OnHit(BabyAt(*row->transform(), -0.4f));
    row->OnHit(BabyAt(*row->transform(), 0.4f));
    EXPECT_EQ(Followers(), before - 1);
}

TEST_F(ElementKindsTest, BlockSetUpGivesEveryBlockACollider) {
    auto* row = AddElement<BlockObstacle>("Blocks");
    for (int i = 0; i < 3; ++i) {
        row->blocks.emplace_back(Child(*row->transform(), "Block", static_cast<float>(i)));
    }
    // One collider is already on the row before Init. The total of three checked below means that
    // Init takes this one into use and adds only two.
    row->gameObject()->AddComponent<engine::BoxCollider>();
    // A list of the wrong length counts as no block present.
    row->actives = {1, 1};
    row->Init();
    ASSERT_EQ(row->colliders.size(), 3u);
    EXPECT_EQ(row->gameObject()->GetComponents<engine::BoxCollider>().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Both flags given are 1, yet no block is shown, because two flags do not match three
        // blocks. The colliders are still made, but switched off.
        EXPECT_FALSE(row->blocks[i]->activeSelf());
        EXPECT_FALSE(row->colliders[i]->enabled());
    }
    // Init runs a second time on the same row, so it has to switch blocks and colliders back on as
    // well as off. Only index 1 stays off, and each collider follows the block with its index.
    row->actives = {1, 0, 1};
    row->Init();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row->blocks[i]->activeSelf(), i != 1);
        EXPECT_EQ(row->colliders[i]->enabled(), i != 1);
    }
}

TEST_F(ElementKindsTest, ABreakWallTakesTheLastBabyOnceAndScattersItsFragments) {
    auto* wall = AddElement<BreakObstacle>("Wall");
    wall->gameObject()->AddComponent<engine::BoxCollider>();
    for (int i = 0; i < 3; ++i) {
        wall->fragments.emplace_back(Child(*wall->transform(), "Fragment", static_cast<float>(i)));
    }
    // Kept only to compare addresses; it must not be dereferenced after the hit. The chain needs
    // at least two followers at the start, since back() is read again once one has gone.
    const Baby* last = Chain().Babies().back().get();
    const std::size_t before = Followers();
    const float speed = Game().Speed;
    wall->OnHit(BabyAt(*wall->transform(), 0.0f));
    EXPECT_EQ(Followers(), before - 1);
    EXPECT_NE(Chain().Babies().back().get(), last);
    EXPECT_FLOAT_EQ(Game().Speed, speed);
    EXPECT_FALSE(Chain().HitObstacle());
    // With its collider off, the wall can no longer be found by a contact query, which is how it
    // takes only one baby.
    EXPECT_FALSE(wall->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
    // The scatter has finished by now: the fragments have shrunk to nothing and are back at the
    // height they started from, y = 0.
    StepSeconds(1.05f);
    for (const auto& fragment : wall->fragments) {
        EXPECT_NEAR(fragment->transform()->localScale().x, 0.0f, 1e-4f);
        EXPECT_NEAR(fragment->transform()->localPosition().y, 0.0f, 1e-3f);
    }
}

TEST_F(ElementKindsTest, ARandomPatrolStartsAtItsEndAndWaitsTheSameJitteredDelayBeforeEachLeg) {
    auto* patrol = AddElement<PatrolObstacle>("Patrol");
    patrol->move = Child(*patrol->transform(), "Mover", 0.0f)->transform();
    patrol->start = {-2.0f, 0.0f, 0.0f};
    patrol->end = {2.0f, 0.0f, 0.0f};
    patrol->delay = 0.6f;
    patrol->random = true;
    patrol->Init();
    // Read after Init because Init overwrites the field with the jittered value. The bounds are
    // the authored 0.6 plus or minus 0.5.
    const float delay = patrol->delay;
    EXPECT_GE(delay, 0.1f);
    EXPECT_LE(delay, 1.1f);
    const auto x = [patrol] { return patrol->move->localPosition().x; };
    EXPECT_FLOAT_EQ(x(), 2.0f);

    // Still waiting just before the delay ends, at the far end one second later, waiting
    // there as long again, and back where it started after the second leg.
    const float step = delay - 0.05f;
    StepSeconds(step);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    StepSeconds(1.1f);
    EXPECT_NEAR(x(), -2.0f, 1e-4f);
    StepSeconds(delay - 0.1f);
    EXPECT_NEAR(x(), -2.0f, 1e-4f);
    StepSeconds(1.15f);
    // The tolerance is wide because the shortest delay is 0.1: the third leg may then start just
    // as this check is made.
    EXPECT_NEAR(x(), 2.0f, 0.15f);
}

TEST_F(ElementKindsTest, ASpinTurnsItsPartBeyondAFullTurnAndStartsAgain) {
    auto* spin = AddElement<SpinObstacle>("Spin");
    spin->move = Child(*spin->transform(), "Arm", 0.0f)->transform();
    // A full turn ends in the same rotation it starts from, so turning the shortest way between
    // the two would not move the arm at all.
    spin->end = {0.0f, 360.0f, 0.0f};
    spin->time = 2.0f;
    spin->Init();
    const auto forward = [spin] { return spin->move->localRotation() * glm::vec3(0, 0, 1); };
    StepSeconds(1.0f);
    // Half of the 2 seconds is 180 degrees, so forward points to -z. After 2.5 seconds the arm is
    // at 450 degrees, which is 90, so it points to +x. Near its peak the cosine is flat: 0.05
    // allows about 18 degrees, while one frame turns 3.
    EXPECT_NEAR(forward().z, -1.0f, 0.05f);
    StepSeconds(1.5f);
    EXPECT_NEAR(forward().x, 1.0f, 0.05f);
}

TEST_F(ElementKindsTest, GemsAndKeysPayOnceAndLeaveTheirEffectUnderThePool) {
    auto* gem = AddElement<CoinElement>("Gem");
    gem->earnCoinFx = Child(*gem->transform(), "Sparkle", 0.5f);
    auto* key = AddElement<KeyElement>("Key");
    key->fx = Child(*key->transform(), "Burst", 0.5f);
    gem->Init();
    key->Init();
    EXPECT_FALSE(gem->earnCoinFx->activeSelf());
    EXPECT_FALSE(key->fx->activeSelf());

    // The profile may already hold keys, so the test checks the increase and not a total.
    const int keys = Profile::Instance()->KeyAmount();
    // Taken in world space before the hit: the effect is half a unit along the turned gem's x, at
    // z = 4.5. It has to stay there under its new parent, which fails if the local position is
    // carried over instead.
    const glm::vec3 sparkleAt = gem->earnCoinFx->transform()->position();
    gem->OnHit(*baby_);
    key->OnHit(*baby_);
    EXPECT_EQ(Game().EarnedGem, 1);
    EXPECT_EQ(Profile::Instance()->KeyAmount(), keys + 1);
    // The gem and the key switch themselves off when taken. An effect still parented to them would
    // vanish too, so it has to move to the pool first.
    const engine::Transform* pool = CoolPool::Instance()->transform();
    for (GameObject* effect : {gem->earnCoinFx.get(), key->fx.get()}) {
        EXPECT_EQ(effect->transform()->parent(), pool);
        EXPECT_TRUE(effect->activeSelf());
    }
    EXPECT_NEAR(gem->earnCoinFx->transform()->position().z, sparkleAt.z, 1e-4f);
    EXPECT_FALSE(gem->gameObject()->activeSelf());
    EXPECT_FALSE(key->gameObject()->activeSelf());
}

TEST_F(ElementKindsTest, ASpringMakesOneJumpAndKeepsItsTopUp) {
    auto* spring = AddElement<Springs>("Spring");
    spring->model = Child(*spring->transform(), "Top", 0.0f);
    spring->OnHit(*baby_);
    // At 0.3 seconds the head is still rising, so one more step must take it higher. On the way
    // down the comparison below would prove nothing.
    StepSeconds(0.3f);
    const float height = Chain().Head()->localPosition().y;
    EXPECT_GT(height, 0.5f);
    spring->OnHit(*baby_);
    attempt_.Step();
    // Still the same arc: a new jump would have started again from the ground.
    EXPECT_GT(Chain().Head()->localPosition().y, height);
    // Long enough for the jump to end: the head is back on the ground, while the spring's top
    // stays raised by half a unit.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(spring->model->transform()->localPosition().y, 0.5f);
    EXPECT_NEAR(Chain().Head()->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(ElementKindsTest, AWaitingBabyWearsTheChosenSkinOnTheElementLayer) {
    // The skin is chosen before the copy exists, so that the copy's first step already finds it.
    Profile::Instance()->SetCurrentSkin(PlayerSkin::Boxer);
    engine::GameObject* copy = engine::Instantiate(*engine::Resources::Load("Elements/Baby"));
    copy->SetActive(true);
    attempt_.Step();
    auto* waiting = copy->GetComponent<BabyElement>();
    // Without an argument the search leaves out inactive objects, so a count of one means that
    // only the chosen skin is visible.
    const std::vector<SkinModel*> shown = copy->GetComponentsInChildren<SkinModel>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->transform()->parent(), waiting->model->transform());
    EXPECT_NE(shown.front()->gameObject()->name().find("Boxer"), std::string::npos);
    std::vector<const engine::Transform*> parts{shown.front()->transform()};
    // Walks the whole skin hierarchy with a list that grows during the loop. It goes by index
    // because push_back may move the storage and invalidate iterators.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->gameObject()->layer(), GameConstanst::Element)
            << parts[i]->gameObject()->name();
        for (std::size_t k = 0; k < parts[i]->childCount(); ++k) {
            parts.push_back(parts[i]->GetChild(k));
        }
    }
    // The authored look is still there, hidden.
    EXPECT_EQ(copy->GetComponentsInChildren<SkinModel>(true).size(), 2u);
}

TEST_F(ElementKindsTest, ATouchedBabyJoinsTheChain) {
    engine::GameObject* copy = engine::Instantiate(*engine::Resources::Load("Elements/Baby"));
    copy->SetActive(true);
    const std::size_t before = Followers();
    // No step follows the hit, so joining the chain and hiding the waiting copy must both happen
    // inside the call.
    copy->GetComponent<BabyElement>()->OnHit(*baby_);
    EXPECT_EQ(Followers(), before + 1);
    EXPECT_FALSE(copy->activeSelf());
}

}  // namespace element_kinds_test
