// The run's camera framing follows the screen's shape: portrait screens keep the portrait
// framing exactly, landscape ones take the landscape framing, shapes between a blend, and a
// window that changes shape is framed again.

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/look/ScreenFraming.h"

namespace screen_framing_test {

// The fields are place, pitch in degrees and field of view. The two framings differ in each of
// them, so a value taken from the wrong one shows up.
const CameraFraming kPortrait{{0.0f, 10.0f, -10.0f}, 30.0f, 60.0f};
const CameraFraming kLandscape{{0.0f, 6.0f, -8.0f}, 20.0f, 40.0f};

TEST(ScreenFramingTest, PortraitKeepsItsFramingLandscapeTakesItsOwnAndShapesBetweenBlend) {
    struct Case {
        float aspect;
        // How far from the portrait framing to the landscape one the result lies.
        float blend;
    };
    // The midpoint of the two limits must give an even mix: place (0, 8, -9), pitch 25 and field
    // of view 50.
    const float halfway = (kPortraitAspect + kLandscapeAspect) * 0.5f;
    const Case cases[] = {
        {540.0f / 960.0f, 0.0f},  {kPortraitAspect, 0.0f}, {halfway, 0.5f},
        {1280.0f / 720.0f, 1.0f}, {21.0f / 9.0f, 1.0f},
    };
    // The first and last shapes lie beyond the limits and check the clamping: 540 by 960 is 0.5625
    // and stays pure portrait, while 21 by 9 is about 2.33 and goes no further than pure
    // landscape.
    for (const Case& c : cases) {
        const CameraFraming framing = FramingFor(c.aspect, kPortrait, kLandscape);
        ExpectNear(framing.place, kPortrait.place + (kLandscape.place - kPortrait.place) * c.blend,
                   1e-4f);
        EXPECT_NEAR(framing.pitch, 30.0f - 10.0f * c.blend, 1e-4f) << c.aspect;
        EXPECT_NEAR(framing.fieldOfView, 60.0f - 20.0f * c.blend, 1e-4f) << c.aspect;
    }
}

TEST(ScreenFramingTest, FramesTheAnchorAndCameraAgainWhenTheScreenChangesShape) {
    engine::World world;
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    auto* framing = anchor->AddComponent<ScreenFraming>();
    framing->portraitPlace = kPortrait.place;
    framing->portraitPitch = kPortrait.pitch;
    framing->portraitFieldOfView = kPortrait.fieldOfView;
    framing->landscapePlace = kLandscape.place;
    framing->landscapePitch = kLandscape.pitch;
    framing->landscapeFieldOfView = kLandscape.fieldOfView;
    framing->camera = camera;

    // Landscape comes twice so that the change is tested in both directions. The loop holds
    // pointers, which lets the body choose the window size by comparing addresses.
    for (const CameraFraming* expected : {&kLandscape, &kPortrait, &kLandscape}) {
        if (expected == &kLandscape) {
            engine::Screen::SetResolution(1280, 720);
        } else {
            engine::Screen::SetResolution(540, 960);
        }
        // The new resolution is picked up during a step, so no call to the component is needed.
        world.Step();
        ExpectNear(anchor->transform()->localPosition(), expected->place, 1e-4f);
        // Compares the angle between the two rotations rather than their components, because a
        // quaternion and its negation describe the same rotation.
        EXPECT_NEAR(engine::Angle(anchor->transform()->localRotation(),
                                  engine::Euler(expected->pitch, 0.0f, 0.0f)),
                    0.0f, 1e-2f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, expected->fieldOfView);
    }
    // The resolution is static and outlives this world, so it is put back for the tests that run
    // afterwards.
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace screen_framing_test
