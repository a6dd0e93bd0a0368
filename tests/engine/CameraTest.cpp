/*
 * Checks the camera's mapping between screen and world, its matrices, its viewport and the lookup
 * of live cameras. Screen points are pixels from the bottom left, with the distance along the
 * camera's forward axis as z, and most mapping tests send a point one way and compare it with a
 * hand-computed place or with the way back. The fixture's World holds the camera and the screen
 * size, 540 by 960 unless a test changes it, so (270, 480) is the centre of the full view.
 * Destroyed cameras are looked up again after a world step.
 */
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine::camera_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kTolerance = 1e-3f;

// The right-hand factor acts first: the pitch turns about the x axis, then the yaw about the
// world's y axis, so the camera's right stays level and no roll creeps in.
glm::quat YawPitch(float yawDegrees, float pitchDegrees) {
    return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
}

class CameraTest : public ::testing::Test {
protected:
    // Create takes no world, so one must already exist. Members are constructed before this body
    // runs, which is why world can be a plain member.
    CameraTest() {
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({1.0f, 2.0f, -10.0f});
        // Turned to look along +x: its right is -z.
        camera->transform()->SetRotation(YawPitch(90.0f, 0.0f));
    }

    World world;
    Camera* camera;
};

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    camera->transform()->SetRotation(YawPitch(30.0f, 20.0f));
    // Some points lie outside the smaller viewports, which must not matter. The third one covers x
    // 54 to 216 and y 192 to 672, so even (270, 480) falls to its right, and the mapping has to
    // carry on past the edges.
    const std::vector<glm::vec4> viewports = {
        {0.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 0.5f, 1.0f}, {0.1f, 0.2f, 0.3f, 0.5f}};
    const std::vector<glm::vec3> points = {
        {270.0f, 480.0f, 0.5f}, {10.0f, 900.0f, 10.0f}, {530.0f, 5.0f, 250.0f}};
    for (const glm::vec4& viewport : viewports) {
        camera->rect = viewport;
        for (const glm::vec3& screen : points) {
            SCOPED_TRACE(testing::Message()
                         << "viewport " << viewport.x << "," << viewport.y << " point " << screen.x
                         << "," << screen.y << " distance " << screen.z);
            const glm::vec3 point = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(point), screen, 1e-2f);
            // The distance is measured along the forward axis, not along the ray.
            EXPECT_NEAR(
                glm::dot(point - camera->transform()->position(), camera->transform()->forward()),
                screen.z, kTolerance);
        }
    }
}

TEST_F(CameraTest, ScreenCentreLiesStraightAhead) {
    // The camera stands at (1, 2, -10) and looks along +x, so distance adds to x alone: 7 ahead is
    // (8, 2, -10).
    for (const float distance : {0.3f, 7.0f, 900.0f}) {
        ExpectNear(camera->ScreenToWorldPoint({270.0f, 480.0f, distance}),
                   glm::vec3(1.0f + distance, 2.0f, -10.0f), 1e-2f);
    }
}

TEST_F(CameraTest, RightUpAndBehindMapToTheirSidesOfTheScreen) {
    const glm::vec3 ahead = camera->transform()->position() + glm::vec3(10.0f, 0.0f, 0.0f);
    // The camera's right is world -z.
    const glm::vec3 right = camera->WorldToScreenPoint(ahead + glm::vec3(0.0f, 0.0f, -2.0f));
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, kTolerance);
    EXPECT_NEAR(right.z, 10.0f, kTolerance);

    const glm::vec3 up = camera->WorldToScreenPoint(ahead + glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_NEAR(up.x, 270.0f, kTolerance);
    EXPECT_GT(up.y, 480.0f);

    // A point behind the camera is told apart by its negative z; its x and y are not checked here.
    const glm::vec3 behind =
        camera->WorldToScreenPoint(camera->transform()->position() - glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_LT(behind.z, 0.0f);
}

TEST_F(CameraTest, CornersFollowTheVerticalFieldOfViewAndAspect) {
    Screen::SetResolution(800, 400);
    // This quaternion takes w first, so it is the identity: the camera looks along +z with its
    // right along +x. Half the height at distance 3 is 3 · tan 45° = 3, and half the width is
    // twice that.
    camera->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    camera->fieldOfView = 90.0f;
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // At distance 3 a 90 degree view is 6 high and, at aspect 2, 12 wide.
    ExpectNear(camera->ScreenToWorldPoint({800.0f, 400.0f, 3.0f}),
               glm::vec3(1.0f + 6.0f, 2.0f + 3.0f, -10.0f + 3.0f), kTolerance);
    ExpectNear(camera->ScreenToWorldPoint({0.0f, 0.0f, 3.0f}),
               glm::vec3(1.0f - 6.0f, 2.0f - 3.0f, -10.0f + 3.0f), kTolerance);
}

TEST_F(CameraTest, ViewportIsCutToTheScreenAndSetsTheAspect) {
    // The rectangle would run to 1.5 on both axes. Cut at 1 it keeps the upper right quarter: from
    // 270 to 540 across and from 480 to 960 up, with its centre at (405, 720).
    camera->rect = {0.5f, 0.5f, 1.0f, 1.0f};
    const glm::vec4 pixels = camera->pixelRect();
    EXPECT_FLOAT_EQ(pixels.x, 270.0f);
    EXPECT_FLOAT_EQ(pixels.y, 480.0f);
    EXPECT_FLOAT_EQ(pixels.z, 270.0f);
    EXPECT_FLOAT_EQ(pixels.w, 480.0f);
    // The centre of the view is the centre of its quarter of the screen.
    const glm::vec3 ahead = camera->transform()->position() + glm::vec3(4.0f, 0.0f, 0.0f);
    ExpectNear(camera->WorldToScreenPoint(ahead), glm::vec3(405.0f, 720.0f, 4.0f), kTolerance);

    // An empty viewport has no shape of its own, so the aspect falls back to 1 instead of 0 / 960
    // = 0, which would leave the projection without a width to divide by.
    camera->rect = {0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST_F(CameraTest, ScreenResolutionIsPerWorldAndAtLeastOnePixel) {
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
    // Zero and negative sizes are raised to one pixel, which keeps a height of 0 out of the
    // aspect's division.
    Screen::SetResolution(0, -4);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    {
        // The static Screen calls follow the newest world: the inner one starts at the default
        // size, and when it is destroyed the outer one's size of 1 is back in force.
        World inner;
        EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    }
    EXPECT_EQ(Screen::width(), 1);
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
    camera->transform()->SetRotation(YawPitch(-40.0f, 15.0f));
    camera->rect = {0.25f, 0.0f, 0.5f, 1.0f};
    const glm::mat4 clipFromWorld = camera->ProjectionMatrix() * camera->ViewMatrix();
    const glm::vec4 pixels = camera->pixelRect();
    for (const glm::vec3& screen :
         {glm::vec3(200.0f, 300.0f, 5.0f), glm::vec3(400.0f, 900.0f, 60.0f)}) {
        const glm::vec4 clip = clipFromWorld * glm::vec4(camera->ScreenToWorldPoint(screen), 1.0f);
        // Dividing by w gives coordinates from -1 to 1 across the viewport, which are then
        // stretched over its pixels. With the view 135 to 405 wide and 960 high, the first point's
        // y of 300 is -0.375 here, and (-0.375 + 1) · 0.5 · 960 gives 300 again.
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        EXPECT_NEAR(pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.z, screen.x, 1e-2f);
        EXPECT_NEAR(pixels.y + (ndc.y + 1.0f) * 0.5f * pixels.w, screen.y, 1e-2f);
        // GL's w is the distance in front of the camera.
        EXPECT_NEAR(clip.w, screen.z, kTolerance);
    }
    // The near and far planes land at the ends of GL's depth range.
    for (const auto& [distance, depth] :
         {std::pair{camera->nearClipPlane, -1.0f}, std::pair{camera->farClipPlane, 1.0f}}) {
        const glm::vec4 clip =
            clipFromWorld * glm::vec4(camera->ScreenToWorldPoint({270.0f, 480.0f, distance}), 1.0f);
        EXPECT_NEAR(clip.z / clip.w, depth, kTolerance);
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    const Ray ray = camera->ScreenPointToRay({100.0f, 700.0f, 0.0f});
    ExpectNear(ray.origin, camera->ScreenToWorldPoint({100.0f, 700.0f, camera->nearClipPlane}),
               kTolerance);
    // Points of one pixel at different distances lie on one line through the camera, so any point
    // beyond the near plane gives the ray's direction; 50 is just such a distance. The direction
    // must have unit length.
    const glm::vec3 far = camera->ScreenToWorldPoint({100.0f, 700.0f, 50.0f});
    ExpectNear(ray.direction, glm::normalize(far - ray.origin), kTolerance);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    for (const int layer : {0, 7, 31}) {
        EXPECT_TRUE(camera->IsLayerVisible(layer)) << layer;
    }
    // Bit 31 is the sign bit of the int mask, so the bits are built unsigned and cast, and the
    // mask is negative. Layers 32 and -1 must be answered with false without shifting by them,
    // since such a shift is undefined.
    camera->cullingMask = static_cast<int>((1u << 3) | (1u << 31));
    const std::vector<std::pair<int, bool>> cases = {{3, true},  {31, true},  {0, false},
                                                     {4, false}, {32, false}, {-1, false}};
    for (const auto& [layer, visible] : cases) {
        EXPECT_EQ(camera->IsLayerVisible(layer), visible) << layer;
    }
    camera->cullingMask = 0;
    EXPECT_FALSE(camera->IsLayerVisible(0));
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr) << "the fixture's camera is untagged";

    auto tagged = [](const char* name, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->SetTag(Camera::kMainCameraTag);
        return object->AddComponent<Camera>();
    };
    Camera* disabled = tagged("Disabled");
    disabled->SetEnabled(false);
    // The camera is added while its parent is still active, so hiding the parent has to take a
    // live camera out of the lookup.
    GameObject* hidden = GameObject::Create("Hidden");
    tagged("UnderInactive", hidden->transform());
    hidden->SetActive(false);
    std::unique_ptr<GameObject> inert = GameObject::CreateDetached("Template");
    inert->SetTag(Camera::kMainCameraTag);
    inert->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = tagged("First");
    Camera* second = tagged("Second");
    EXPECT_EQ(Camera::main(), first);
    // The order is that of becoming live, not of creation: disabling the first camera drops it
    // from the order, and enabling it again puts it behind the second.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second) << "re-enabling makes it the latest";

    // The tag is changed on a camera that is already live, so the lookup must go by the present
    // tag and not by the one it had when added.
    second->gameObject()->SetTag(GameObject::kUntagged);
    EXPECT_EQ(Camera::main(), first);
    world.Destroy(first->gameObject());
    world.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasAreLiveOnesInDepthOrder) {
    camera->depth = 5.0f;
    Camera* low = GameObject::Create("Low")->AddComponent<Camera>();
    low->depth = -1.0f;
    Camera* tie = GameObject::Create("Tie")->AddComponent<Camera>();
    tie->depth = 5.0f;
    Camera* off = GameObject::Create("Off")->AddComponent<Camera>();
    off->SetEnabled(false);
    // Lower depth comes first. Camera and tie share depth 5 and keep the order in which they
    // became live.
    EXPECT_THAT(Camera::allCameras(), ElementsAre(low, camera, tie));

    world.Destroy(low->gameObject());
    world.Destroy(camera->gameObject());
    world.Destroy(tie->gameObject());
    world.Step();
    EXPECT_THAT(Camera::allCameras(), IsEmpty());
}

}  // namespace
}  // namespace engine::camera_test
