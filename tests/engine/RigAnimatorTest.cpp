#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/RigAnimator.h"

namespace engine::rig_animator_test {
namespace {

// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// A model with an Animator and a RigAnimator on its root and the named parts under it.
class RigAnimatorTest : public ::testing::Test {
protected:
    RigAnimatorTest() {
        root = GameObject::Create("Model");
        for (const char* name : {"Body", "Head", "ArmL", "ArmR", "LegL"}) {
            GameObject::Create(name, root->transform());
        }
        root->transform()->Find("Body")->SetLocalPosition({0.0f, 0.4f, 0.0f});
        animator = root->AddComponent<Animator>();
        rig = root->AddComponent<RigAnimator>();
    }

    [[nodiscard]] Transform& Part(const char* name) const { return *root->transform()->Find(name); }

    World world;
    GameObject* root;
    Animator* animator;
    RigAnimator* rig;
};

TEST_F(RigAnimatorTest, TriggerNamingAClipStartsItAndOthersAreIgnored) {
    world.Step();
    EXPECT_EQ(rig->clip(), RigClip::Idle);

    animator->SetTrigger("Running");
    world.Step();
    EXPECT_EQ(rig->clip(), RigClip::Running);
    EXPECT_FALSE(animator->IsTriggerSet("Running"));
    EXPECT_EQ(animator->lastTrigger(), "Running");

    animator->SetTrigger("Wave");
    world.Step();
    EXPECT_EQ(rig->clip(), RigClip::Running);

    // Of several triggers in one frame the last clip wins, and it starts from its beginning.
    animator->SetTrigger("Fly");
    animator->SetTrigger("Fall");
    world.Step();
    EXPECT_EQ(rig->clip(), RigClip::Fall);
    EXPECT_LT(rig->clipTime(), 0.02f);
}

TEST_F(RigAnimatorTest, RunningSwingsTheLegsBackAndForthOverTime) {
    animator->SetTrigger("Running");
    float forwardmost = 0.0f;
    float backmost = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        // Where the hanging leg's foot points: its local down axis.
        const glm::vec3 foot = Part("LegL").localRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
        forwardmost = std::max(forwardmost, foot.z);
        backmost = std::min(backmost, foot.z);
    }
    EXPECT_GT(forwardmost, 0.3f);
    EXPECT_LT(backmost, -0.3f);
}

TEST_F(RigAnimatorTest, ClipsMoveThePartsTheyAreAbout) {
    const glm::quat rest = Part("ArmL").localRotation();
    animator->SetTrigger("Fly");
    for (int frame = 0; frame < 10; ++frame) {
        world.Step();
    }
    // Flying holds the arms up: the hanging arm turned most of the way over.
    EXPECT_GT(AngleBetween(Part("ArmL").localRotation(), rest), 120.0f);

    animator->SetTrigger("Fall");
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
    }
    // Lying down: the body's rest offset above the root now points along the ground.
    const glm::vec3 body = Part("Body").localPosition();
    EXPECT_NEAR(std::abs(body.z), 0.4f, 0.05f);
    EXPECT_LT(body.y, 0.3f);
}

TEST(RigAnimatorParts, MissingPartsAndAMissingAnimatorAreLeftOut) {
    World world;
    GameObject* bare = GameObject::Create("Bare");
    auto* rig = bare->AddComponent<RigAnimator>();
    GameObject* legOnly = GameObject::Create("LegOnly");
    GameObject::Create("LegR", legOnly->transform());
    legOnly->AddComponent<Animator>()->SetTrigger("Running");
    legOnly->AddComponent<RigAnimator>();

    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
    }
    EXPECT_EQ(rig->clip(), RigClip::Idle);
    EXPECT_NE(legOnly->transform()->Find("LegR")->localRotation(),
              glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace engine::rig_animator_test
