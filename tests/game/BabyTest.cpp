/*
 * Drives a Baby through its public calls and world steps: choosing the model, switching animations
 * by trigger or by height, the scale pulse, carrying a gem, changing skin and exploding. Init has
 * to run before the rest, because it finds the active model and records its scale as the size that
 * pulses start from and return to. Animation is observed through the triggers left in the model's
 * animator, and timed effects by stepping the world and reading transforms.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/random/Random.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routines.h"
#include "game/chain/Baby.h"
#include "game/core/PlayerSkin.h"
#include "game/core/Profile.h"
#include "game/core/SkinModel.h"

namespace baby_test {

using Trigger = Baby::BabyTrigger;

// A skin model under `parent`: animator on its root, a neck child.
SkinModel* AddModel(engine::Transform* parent, const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* model = root->AddComponent<SkinModel>();
    model->animator = root->AddComponent<engine::Animator>();
    model->neck = engine::GameObject::Create("Neck", root->transform())->transform();
    // The offset puts the neck away from the model's origin, so hanging something from it without
    // keeping the world position would show.
    model->neck->SetLocalPosition({0.0f, 1.0f, 0.0f});
    return model;
}

// A world with a profile in memory and a baby whose placed model has scale 2.
class BabyTest : public ::testing::Test {
protected:
    BabyTest() {
        world.SetBuildList({"Gameplay"});
        world.LoadScene("Gameplay");
        world.Step();
        engine::PersistentFolders::Install(world, std::make_shared<engine::MemoryFolder>(),
                                           std::make_shared<engine::MemoryFolder>());
        engine::GameObject* object = engine::GameObject::Create("Baby");
        baby = object->AddComponent<Baby>();
        placed = AddModel(object->transform(), "DefaultModel");
        // Set before Init, which copies the model's scale into startScale. With 2 instead of 1,
        // code that returned to a fixed scale of 1 would fail.
        placed->transform()->SetLocalScale(glm::vec3(2.0f));
        baby->Init();
        world.Step();
    }

    // Reading empties the animator's list, so a trigger is reported once and a second call returns
    // just what was raised since.
    [[nodiscard]] std::vector<std::string> Raised() const {
        return placed->animator->ConsumeTriggers();
    }
    [[nodiscard]] float ScaleX() const { return placed->transform()->localScale().x; }

    engine::World world;
    Baby* baby = nullptr;
    SkinModel* placed = nullptr;
};

TEST_F(BabyTest, InitTakesTheFirstActiveModelAndItsScale) {
    engine::GameObject* object = engine::GameObject::Create("Other");
    auto* other = object->AddComponent<Baby>();
    SkinModel* hidden = AddModel(object->transform(), "Hidden");
    // The hidden model is created first, so taking simply the first child would choose the wrong
    // one.
    hidden->gameObject()->SetActive(false);
    SkinModel* shown = AddModel(object->transform(), "Shown");
    // Three different values show that the whole vector is kept, not one axis.
    shown->transform()->SetLocalScale({1.5f, 2.5f, 3.5f});

    other->Init();

    EXPECT_EQ(other->Model(), shown);
    EXPECT_EQ(other->startScale, glm::vec3(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(other->animator(), shown->animator.get());
    EXPECT_EQ(other->Neck(), shown->neck.get());
}

TEST_F(BabyTest, SwitchAnimationRaisesEachNewTriggerOnceByName) {
    struct Case {
        const char* what;
        std::vector<Trigger> sent;
        std::vector<std::string> raised;
    };
    const std::vector<Case> cases = {
        {"the current Idle is not sent", {Trigger::Idle}, {}},
        {"a repeat is not sent", {Trigger::Running, Trigger::Running}, {"Running"}},
        {"every name",
         {Trigger::RunningCarry, Trigger::Fly, Trigger::Jump, Trigger::Win, Trigger::Dancing,
          Trigger::Fall, Trigger::Idle},
         {"RunningCarry", "Fly", "Jump", "Win", "Dancing", "Fall", "Idle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written directly, which raises no trigger. It makes Idle the current state, so that
        // sending Idle in the first case is a repeat.
        baby->State = Trigger::Idle;
        std::vector<std::string> raised;
        for (const Trigger trigger : c.sent) {
            baby->SwitchAnimation(trigger);
            // Collected after each switch, so the order in the result is the order of the calls,
            // however the animator keeps its pending triggers.
            for (std::string& name : Raised()) {
                raised.push_back(std::move(name));
            }
        }
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(baby->State, c.sent.back());
    }
}

TEST_F(BabyTest, SwitchAnimationWithoutAnAnimatorStillRecordsTheState) {
    // The state must change even when there is nothing to animate, since later calls compare
    // against it.
    placed->animator = nullptr;
    baby->SwitchAnimation(Trigger::Fall);
    EXPECT_EQ(baby->State, Trigger::Fall);
}

TEST_F(BabyTest, HeightsPickRunningJumpAndFly) {
    struct Step {
        float distance;
        Trigger state;
    };
    struct Case {
        const char* what;
        Trigger start;
        std::vector<Step> steps;
        std::vector<std::string> raised;
    };
    // Rising and falling use different limits, which keeps a baby near one height from flickering
    // between states. In the hop, 0 to 0.65 rises past 0.6 and jumps, 0.8 to 0.75 falls but is
    // still above 0.7, and 0.75 to 0.65 falls below 0.7 and lands. Flying begins at 5 and is not
    // ended by sinking to 3.
    const std::vector<Case> cases = {
        {"hop: jump rising past 0.6, falling above 0.7 keeps it, below lands",
         Trigger::Running,
         {{0.0f, Trigger::Running},
          {0.65f, Trigger::Jump},
          {0.8f, Trigger::Jump},
          {0.75f, Trigger::Jump},
          {0.65f, Trigger::Running}},
         {"Jump", "Running"}},
        {"rising to the fly height flies; staying there keeps flying",
         Trigger::Running,
         {{4.0f, Trigger::Jump}, {5.0f, Trigger::Fly}, {5.0f, Trigger::Fly}, {3.0f, Trigger::Fly}},
         {"Jump", "Fly"}},
        {"rising to exactly 0.6 is not a jump", Trigger::Running, {{0.6f, Trigger::Running}}, {}},
        {"level at exactly 0.7 does not land", Trigger::Jump, {{0.7f, Trigger::Jump}}, {}},
        {"a carrying baby on the ground goes back to running",
         Trigger::RunningCarry,
         {{0.0f, Trigger::Running}},
         {"Running"}},
        {"standing on the ground keeps running without resending",
         Trigger::Running,
         {{0.0f, Trigger::Running}, {0.0f, Trigger::Running}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // State and both distances are set by hand so that the first step is measured from the
        // ground, and triggers left by the previous case are thrown away before the steps begin.
        baby->State = c.start;
        baby->groundDistance = 0.0f;
        baby->lastGroundDistance = 0.0f;
        (void)Raised();
        for (const Step& step : c.steps) {
            baby->UpdateGroundDistance(step.distance);
            EXPECT_EQ(baby->State, step.state) << "at " << step.distance;
            EXPECT_EQ(baby->lastGroundDistance, step.distance);
        }
        EXPECT_EQ(Raised(), c.raised);
    }
}

TEST_F(BabyTest, PulseGrowsThenShrinksBackToTheStartScale) {
    // 0.065 s at 60 frames a second: four frames up, four frames down.
    baby->Scale(1.25f, 0.065f);
    // Taken before any world step: the pulse already does its first frame inside Scale, so seen[0]
    // is frame one and seen[3] is frame four.
    std::vector<float> seen = {ScaleX()};
    for (int frame = 0; frame < 10; ++frame) {
        world.Step();
        seen.push_back(ScaleX());
    }
    ASSERT_GT(seen[0], 2.0f);
    // The peak is the start scale times the factor, 2 * 1.25 = 2.5. It is reached on frame four
    // because three frames last 0.05 s and four last 0.0667 s, past the 0.065 s.
    EXPECT_FLOAT_EQ(seen[3], 2.5f);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GT(seen[static_cast<std::size_t>(i)], seen[static_cast<std::size_t>(i - 1)]);
    }
    for (int i = 4; i <= 7; ++i) {
        EXPECT_LT(seen[static_cast<std::size_t>(i)], seen[static_cast<std::size_t>(i - 1)]);
    }
    // Four frames down from seen[3] end at seen[7], exactly on the start scale; the later frames
    // show that it stays there.
    EXPECT_FLOAT_EQ(seen[7], 2.0f);
    EXPECT_FLOAT_EQ(seen.back(), 2.0f);
    EXPECT_FALSE(engine::IsRoutineRunning(baby->scaleCoroutine));
}

TEST_F(BabyTest, NewPulseAbandonsTheOldOneAndRestartsFromTheStartScale) {
    baby->Scale(1.25f, 0.065f);
    // The handle is kept because the second Scale call overwrites scaleCoroutine, and the test
    // still has to ask about the old pulse.
    const engine::RoutineHandle first = baby->scaleCoroutine;
    world.Step();
    world.Step();
    ASSERT_GT(ScaleX(), 2.3f);

    baby->Scale(1.25f, 0.065f);

    EXPECT_FALSE(engine::IsRoutineRunning(first));
    // After its first frame the new pulse is just above 2. Had it grown from the size reached so
    // far, above 2.3, repeated pulses would make the baby ever larger.
    EXPECT_LT(ScaleX(), 2.2f);
    for (int frame = 0; frame < 10; ++frame) {
        world.Step();
    }
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(BabyTest, PulseOfNoLengthSettlesAnAbandonedPulseAtTheStartScale) {
    baby->Scale(1.25f, 0.065f);
    world.Step();
    // The abandoned pulse left the model larger than 2, so even a pulse without length has to
    // write the start scale.
    baby->Scale(1.25f, 0.0f);
    world.Step();
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(BabyTest, PulseEndsQuietlyWhenItsModelIsDestroyed) {
    baby->Scale(1.25f, 0.065f);
    // The pulse still has frames to run here, so it must notice that its model is gone instead of
    // writing to it. The placed pointer is not to be used from here on.
    engine::Destroy(placed->gameObject());
    for (int frame = 0; frame < 10; ++frame) {
        world.Step();
    }
    EXPECT_FALSE(engine::IsRoutineRunning(baby->scaleCoroutine));
}

TEST_F(BabyTest, CopyKeepsItsOwnModelAndStateButNotThePulse) {
    baby->SwitchAnimation(Trigger::Running);
    baby->Scale(1.25f, 0.065f);
    const engine::RoutineHandle leaderPulse = baby->scaleCoroutine;

    Baby* copy = engine::Instantiate(*baby);
    // The copy needs its own Init to find the model below itself; using the leader's model would
    // scale and animate the wrong baby.
    copy->Init();
    copy->Scale(1.25f, 0.065f);

    EXPECT_NE(copy->Model(), baby->Model());
    EXPECT_EQ(copy->Model()->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(copy->State, Trigger::Running);
    // A new pulse stops the one its baby remembers. If the copy had kept the leader's handle, its
    // Scale call would have ended the leader's pulse.
    EXPECT_TRUE(engine::IsRoutineRunning(leaderPulse));
    EXPECT_NE(copy->scaleCoroutine, leaderPulse);
}

TEST_F(BabyTest, CatchGemHangsTheGemFromTheNeck) {
    engine::GameObject* gem = engine::GameObject::Create("Gem");
    gem->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_FALSE(baby->HoldingGem());

    baby->CatchGem(gem);

    EXPECT_TRUE(baby->HoldingGem());
    EXPECT_EQ(gem->transform()->parent(), placed->neck.get());
    // Reparenting keeps the gem where it was in the world. The neck is at height 2 (1 times the
    // model's scale of 2), so the gem's local position has to become (1.5, -1, 0).
    EXPECT_EQ(gem->transform()->position(), glm::vec3(3.0f, 0.0f, 0.0f));
}

TEST_F(BabyTest, CatchGemWithoutANeckHangsItFromTheBaby) {
    // Without a neck the gem still needs a parent that moves with the baby, so it falls back to
    // the baby's own transform.
    placed->neck = nullptr;
    engine::GameObject* gem = engine::GameObject::Create("Gem");
    baby->CatchGem(gem);
    EXPECT_TRUE(baby->HoldingGem());
    EXPECT_EQ(gem->transform()->parent(), baby->transform());
}

TEST_F(BabyTest, RefreshModelShowsTheCurrentSkin) {
    engine::Resources::Register("BoxerModel", [] {
        std::unique_ptr<engine::GameObject> root = engine::GameObject::CreateDetached("boxer");
        root->AddComponent<SkinModel>();
        return root;
    });
    Profile& profile = *Profile::Instance();

    // The placed model is the Default skin, so nothing is loaded or swapped.
    profile.data.currentSkin = PlayerSkin::Default;
    baby->RefreshModel();
    EXPECT_EQ(baby->Model(), placed);
    EXPECT_TRUE(placed->gameObject()->activeSelf());

    profile.data.currentSkin = PlayerSkin::Janitor;  // no such model resource
    baby->RefreshModel();
    // A skin whose model cannot be loaded leaves the current model in place and visible, so the
    // baby never disappears.
    EXPECT_EQ(baby->Model(), placed);
    EXPECT_TRUE(placed->gameObject()->activeSelf());

    // The new model becomes a child of the baby and the placed one is hidden, not destroyed.
    profile.data.currentSkin = PlayerSkin::Boxer;
    baby->RefreshModel();
    ASSERT_NE(baby->Model(), nullptr);
    EXPECT_NE(baby->Model(), placed);
    EXPECT_EQ(baby->Model()->transform()->parent(), baby->transform());
    EXPECT_FALSE(placed->gameObject()->activeSelf());
    // The start scale recorded from the placed model outlasts the swap, so pulses on the new model
    // use the same size.
    EXPECT_EQ(baby->startScale, glm::vec3(2.0f));
}

TEST_F(BabyTest, ExplodeHidesTheModelOrFlingsTheBabyAway) {
    baby->Explode(false);
    EXPECT_FALSE(placed->gameObject()->activeSelf());

    engine::Random::Seed(7);
    // The fling moves the baby's own transform, not the model's, which is why it can be tested
    // after the model was hidden above.
    engine::Transform& self = *baby->transform();
    const glm::vec3 start = self.position();
    baby->Explode(true);
    // 120 frames are two seconds at 60 frames a second, enough for the fling to finish before the
    // end position is read.
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
    }
    const glm::vec3 moved = self.position() - start;
    // The distances are drawn at random, so ranges are checked: 4 to 5 towards negative z and 2 to
    // 3 to either side. The height ends where it began, and the baby has shrunk to nothing.
    EXPECT_GE(-moved.z, 4.0f);
    EXPECT_LE(-moved.z, 5.0f);
    EXPECT_GE(std::abs(moved.x), 2.0f);
    EXPECT_LE(std::abs(moved.x), 3.0f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_EQ(self.localScale(), glm::vec3(0.0f));
}

}  // namespace baby_test
