#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/loop/CameraController.h"
#include "game/loop/FinishStage.h"

namespace camera_follow_test {

constexpr float kTolerance = 1e-4f;

// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return engine::Angle(a, b);
}

// A camera rig under a moved and turned parent, so that world and local placement differ,
// and an anchor turned a quarter to the right.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        world.SetBuildList({"Gameplay"});
        world.LoadScene("Gameplay");
        world.Step();
        engine::GameObject* parent = engine::GameObject::Create("Rig Parent");
        parent->transform()->SetPositionAndRotation({3.0f, 1.0f, -2.0f},
                                                    engine::Euler(0.0f, 30.0f, 0.0f));
        rig = engine::GameObject::Create("Camera Rig", parent->transform())
                  ->AddComponent<CameraController>();
        rig->offset = {0.0f, 5.0f, -10.0f};
        rig->transform()->SetPositionAndRotation({0.0f, 0.0f, 0.0f}, engine::kIdentityRotation);
        anchor = engine::GameObject::Create("Anchor")->transform();
        anchor->SetPositionAndRotation({10.0f, 0.0f, 20.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
    }

    // The smoothed frame time is what the follow step reads; the raw delta is set apart
    // from it so that reading the wrong one shows.
    void SetSmoothDelta(float dt) {
        world.clock().smoothDeltaTime = dt;
        world.clock().deltaTime = dt + 0.5f;
    }

    [[nodiscard]] glm::vec3 Goal() const { return anchor->position() + rig->offset; }

    engine::World world;
    CameraController* rig = nullptr;
    engine::Transform* anchor = nullptr;
};

TEST_F(CameraControllerTest, ChaseImmediateSnapsInWorldSpaceWithUnrotatedOffset) {
    rig->ChaseImmediate(anchor);

    // The offset stays in world axes although the anchor faces +x.
    ExpectNear(rig->transform()->position(), {10.0f, 5.0f, 10.0f}, kTolerance);
    EXPECT_LT(AngleBetween(rig->transform()->rotation(), anchor->rotation()), 0.01f);
}

TEST_F(CameraControllerTest, ChaseCoversTheClampedFractionOfTheGap) {
    struct Case {
        float velocity;
        float smoothRotate;
        float dt;
        // Expected share of the position gap and of the 90 degree turn covered.
        float moved;
        float turned;
    };
    const Case cases[] = {
        {50.0f, 50.0f, 0.01f, 0.5f, 0.5f},
        {50.0f, 50.0f, 0.05f, 1.0f, 1.0f},  // exactly on the goal in one step
        {50.0f, 50.0f, 0.2f, 1.0f, 1.0f},   // long frames do not overshoot
        {50.0f, 10.0f, 0.01f, 0.5f, 0.1f},  // the two rates are independent
        {10.0f, 50.0f, 0.01f, 0.1f, 0.5f},
        {50.0f, 50.0f, 0.0f, 0.0f, 0.0f},
        {-5.0f, -5.0f, 0.1f, 0.0f, 0.0f},  // negative rates do not push away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "velocity " << c.velocity << " smoothRotate "
                                        << c.smoothRotate << " dt " << c.dt);
        rig->transform()->SetPositionAndRotation({0.0f, 0.0f, 0.0f}, engine::kIdentityRotation);
        rig->velocity = c.velocity;
        rig->smoothRotate = c.smoothRotate;
        SetSmoothDelta(c.dt);

        rig->Chase(anchor);

        const glm::vec3 start{0.0f, 0.0f, 0.0f};
        ExpectNear(rig->transform()->position(), start + (Goal() - start) * c.moved, kTolerance);
        EXPECT_NEAR(AngleBetween(engine::kIdentityRotation, rig->transform()->rotation()),
                    90.0f * c.turned, 0.05f);
        EXPECT_NEAR(AngleBetween(rig->transform()->rotation(), anchor->rotation()),
                    90.0f * (1.0f - c.turned), 0.05f);
    }
}

TEST_F(CameraControllerTest, RepeatedStepsCloseInOnAMovingAnchor) {
    SetSmoothDelta(1.0f / 60.0f);
    rig->ChaseImmediate(anchor);
    for (int frame = 0; frame < 120; ++frame) {
        anchor->Translate({0.0f, 0.0f, 0.2f});
        rig->Chase(anchor);
    }
    // Each step closes about 83 % of the gap: the rig trails by a fraction of one move.
    const float lag = glm::distance(rig->transform()->position(), Goal());
    EXPECT_GT(lag, 0.0f);
    EXPECT_LT(lag, 0.2f);
}

TEST_F(CameraControllerTest, NothingMovesWhileChasingIsOffOrWithoutAnAnchor) {
    SetSmoothDelta(0.05f);
    const glm::vec3 startPosition = rig->transform()->position();
    const glm::quat startRotation = rig->transform()->rotation();

    rig->ChaseEnable = false;
    rig->Chase(anchor);
    ExpectNear(rig->transform()->position(), startPosition, 0.0f);
    EXPECT_EQ(rig->transform()->rotation(), startRotation);

    rig->ChaseEnable = true;
    rig->Chase(nullptr);
    rig->ChaseImmediate(nullptr);
    ExpectNear(rig->transform()->position(), startPosition, 0.0f);

    // Chasing resumes where it was left.
    rig->Chase(anchor);
    ExpectNear(rig->transform()->position(), Goal(), kTolerance);
}

TEST(FinishStageTest, PropertiesReadTheReferencesAndForgetDestroyedOnes) {
    engine::World world;
    world.SetBuildList({"Gameplay"});
    world.LoadScene("Gameplay");
    world.Step();
    engine::GameObject* object = engine::GameObject::Create("Finish Stage");
    auto* stage = object->AddComponent<FinishStage>();
    EXPECT_TRUE(stage->BabyPoints().empty());
    EXPECT_EQ(stage->FinishCamera(), nullptr);
    EXPECT_EQ(stage->XText(), nullptr);

    engine::GameObject* cameraObject =
        engine::GameObject::Create("Finish Camera", object->transform());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* text =
        engine::GameObject::Create("X Text", object->transform())->AddComponent<engine::TextMesh>();
    engine::Transform* first = engine::GameObject::Create("P0", object->transform())->transform();
    engine::Transform* second = engine::GameObject::Create("P1", object->transform())->transform();
    stage->babyPoints = {first, second};
    stage->finishCamera = camera;
    stage->xText = text;

    ASSERT_EQ(stage->BabyPoints().size(), 2u);
    EXPECT_EQ(stage->BabyPoints()[0].get(), first);
    EXPECT_EQ(stage->BabyPoints()[1].get(), second);
    EXPECT_EQ(stage->FinishCamera(), camera);
    EXPECT_EQ(stage->XText(), text);

    world.Destroy(cameraObject);
    world.Destroy(second->gameObject());
    world.Step();
    EXPECT_EQ(stage->FinishCamera(), nullptr);
    EXPECT_EQ(stage->BabyPoints()[0].get(), first);
    EXPECT_FALSE(stage->BabyPoints()[1]);
}

}  // namespace camera_follow_test
