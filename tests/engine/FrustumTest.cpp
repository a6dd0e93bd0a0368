/*
 * Checks that a frustum taken from a camera's matrices rejects a box only when the whole box lies
 * beyond one of its planes. The fixture sets up the camera, and View() builds a new frustum from
 * its current state. One test runs a table of boxes past a fixed camera; the other turns the
 * camera and asks again.
 */
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace engine::frustum_test {
namespace {

// A camera at the origin looking along +z with a 60 degree view, square, seeing from 1 to 100
// units: at distance d its view spans d * tan(30 degrees), about 0.577 d, either side.
class FrustumTest : public ::testing::Test {
protected:
    FrustumTest() {
        // A square screen gives an aspect of 1, so the 60 degrees hold across as well as up.
        Screen::SetResolution(400, 400);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->nearClipPlane = 1.0f;
        camera->farClipPlane = 100.0f;
    }

    [[nodiscard]] Frustum View() const {
        // The view matrix applies first, then the projection. The result is a snapshot, so call
        // this again after moving the camera.
        return Frustum(camera->ProjectionMatrix() * camera->ViewMatrix());
    }

    World world;
    Camera* camera;
};

TEST_F(FrustumTest, LeavesOutOnlyBoxesWhollyOutsideOnePlane) {
    struct Case {
        const char* what;
        // Centre and half extents: 0.4 with 0.7 reaches z = 1.1, past the near plane at 1, while
        // 0.4 with 0.2 stops at 0.6.
        Bounds box;
        bool shown;
    };
    // At z = 10 the view reaches about 5.77 to each side, so a box ending at -6.1 is out and one
    // ending at -5.5 is in. The wide box has both ends outside, but no single plane has all of it
    // on the outer side.
    const std::vector<Case> cases = {
        {"in the middle", {{0.0f, 0.0f, 10.0f}, glm::vec3(0.5f)}, true},
        {"behind the camera", {{0.0f, 0.0f, -5.0f}, glm::vec3(1.0f)}, false},
        {"nearer than the near plane", {{0.0f, 0.0f, 0.4f}, glm::vec3(0.2f)}, false},
        {"reaching past the near plane", {{0.0f, 0.0f, 0.4f}, glm::vec3(0.7f)}, true},
        {"beyond the far plane", {{0.0f, 0.0f, 103.0f}, glm::vec3(2.0f)}, false},
        {"reaching back over the far plane", {{0.0f, 0.0f, 101.0f}, glm::vec3(2.0f)}, true},
        {"just left of the view", {{-6.3f, 0.0f, 10.0f}, glm::vec3(0.2f)}, false},
        {"over the left edge", {{-6.0f, 0.0f, 10.0f}, glm::vec3(0.5f)}, true},
        {"just above the view", {{0.0f, 6.2f, 10.0f}, glm::vec3(0.2f)}, false},
        {"around the camera", {{0.0f, 0.0f, 0.0f}, glm::vec3(50.0f)}, true},
        {"wider than the view", {{0.0f, 0.0f, 20.0f}, {40.0f, 0.05f, 0.05f}}, true},
    };
    const Frustum frustum = View();
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.MayShow(c.box), c.shown) << c.what;
    }
}

TEST_F(FrustumTest, FollowsTheCameraAsItTurns) {
    const Bounds ahead{{0.0f, 0.0f, 10.0f}, glm::vec3(0.5f)};
    const Bounds right{{10.0f, 0.0f, 0.0f}, glm::vec3(0.5f)};
    EXPECT_TRUE(View().MayShow(ahead));
    EXPECT_FALSE(View().MayShow(right));
    // Turned a quarter to the right: +x is now ahead.
    camera->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The box ahead now spans only -0.5 to 0.5 in depth, short of the near plane, just as the
    // right one did before the turn.
    EXPECT_FALSE(View().MayShow(ahead));
    EXPECT_TRUE(View().MayShow(right));
}

}  // namespace
}  // namespace engine::frustum_test
