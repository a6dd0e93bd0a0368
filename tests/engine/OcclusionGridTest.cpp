#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/OcclusionGrid.h"
#include "engine/render/Primitives.h"

namespace engine::occlusion_grid_test {
namespace {

// The unit cube's box and a ball just inside a sphere of diameter 1, as the sphere's coarsest
// mesh holds one.
const Bounds kUnitBox{glm::vec3(0.0f), glm::vec3(0.5f)};
constexpr float kBallInSphere = 0.45f;
// The ball that holds the unit cube.
const float kBallAroundCube = std::sqrt(0.75f);

glm::mat4 Placement(const glm::vec3& position, const glm::vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// A camera at the origin looking along +z with a 60 degree view, 400 pixels square, seeing
// from 1 to 100 units: at distance d its view spans about 0.577 d either side.
class OcclusionGridTest : public ::testing::Test {
protected:
    OcclusionGridTest() {
        Screen::SetResolution(400, 400);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->nearClipPlane = 1.0f;
        camera->farClipPlane = 100.0f;
        Begin(24);
    }

    void Begin(int depthBits) {
        grid.Begin(camera->ViewMatrix(), camera->ProjectionMatrix(), 400.0f, 400.0f,
                   camera->nearClipPlane, camera->farClipPlane, depthBits);
    }
    // A sphere of `diameter` at `position`.
    void AddSphere(const glm::vec3& position, float diameter) {
        AddOccluder(Placement(position, glm::vec3(diameter)));
    }
    [[nodiscard]] bool HidesCube(const glm::vec3& position, float size) const {
        return grid.Hides(
            grid.Place(kUnitBox, kBallAroundCube, Placement(position, glm::vec3(size))));
    }
    void AddOccluder(const glm::mat4& model) {
        grid.AddOccluder(grid.Place(kUnitBox, 0.5f, model), kBallInSphere);
    }

    World world;
    Camera* camera;
    OcclusionGrid grid;
};

// A sphere 4 across, 10 ahead, hides what lies wholly behind its middle within about 1.8 of
// its axis at its own depth, twice that at twice the depth.
TEST_F(OcclusionGridTest, HidesOnlyWhatLiesWhollyBehindANearerSphere) {
    AddSphere({0.0f, 0.0f, 10.0f}, 4.0f);
    struct Case {
        const char* what;
        glm::vec3 position;
        float size;
        bool hidden;
    };
    const Case cases[] = {
        {"right behind it", {0.0f, 0.0f, 20.0f}, 0.5f, true},
        {"behind it, off its axis but within it", {2.0f, -1.5f, 20.0f}, 0.5f, true},
        {"behind its middle, inside it", {0.0f, 0.0f, 11.0f}, 0.5f, true},
        {"peeking past its edge", {3.4f, 0.0f, 20.0f}, 0.5f, false},
        {"too big to hide behind it", {0.0f, 0.0f, 20.0f}, 6.0f, false},
        {"in front of it", {0.0f, 0.0f, 5.0f}, 0.5f, false},
        {"just in front of its surface", {0.0f, 0.0f, 7.9f}, 0.2f, false},
        {"across the near plane", {0.0f, 0.0f, 1.0f}, 1.0f, false},
        {"behind the camera", {0.0f, 0.0f, -20.0f}, 0.5f, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(HidesCube(test.position, test.size), test.hidden) << test.what;
    }
}

TEST_F(OcclusionGridTest, HidesBehindSeveralOccludersOnlyWhereTogetherTheyCoverIt) {
    const glm::vec3 behind{0.0f, 0.0f, 20.0f};
    AddSphere({-1.0f, 0.0f, 10.0f}, 2.2f);
    EXPECT_FALSE(HidesCube(behind, 2.0f)) << "half covered";
    AddSphere({1.0f, 0.0f, 10.0f}, 2.2f);
    EXPECT_FALSE(HidesCube(behind, 2.0f)) << "a gap above and below where they meet";
    AddSphere({0.0f, 0.0f, 8.0f}, 3.0f);
    EXPECT_TRUE(HidesCube(behind, 2.0f));
}

TEST_F(OcclusionGridTest, IgnoresOccludersAcrossTheNearOrFarPlaneAndFramesWithoutDepth) {
    AddSphere({0.0f, 0.0f, 1.5f}, 2.0f);
    AddSphere({0.0f, 0.0f, 99.5f}, 2.0f);
    EXPECT_FALSE(HidesCube({0.0f, 0.0f, 20.0f}, 0.5f)) << "across the near plane";
    EXPECT_FALSE(HidesCube({0.0f, 0.0f, 99.9f}, 0.1f)) << "across the far plane";

    Begin(0);
    AddSphere({0.0f, 0.0f, 10.0f}, 4.0f);
    EXPECT_FALSE(HidesCube({0.0f, 0.0f, 20.0f}, 0.5f)) << "no depth buffer";
}

// A sphere squashed along the view hides only as far as its thinnest axis reaches.
TEST_F(OcclusionGridTest, AScaledOccluderHidesWithItsThinnestAxis) {
    AddOccluder(Placement({0.0f, 0.0f, 10.0f}, {4.0f, 4.0f, 0.5f}));
    EXPECT_TRUE(HidesCube({0.0f, 0.0f, 20.0f}, 0.2f));
    EXPECT_FALSE(HidesCube({1.5f, 0.0f, 20.0f}, 0.2f));
}

TEST(StretchTest, BoundsWhatAPlacementDoesToABall) {
    struct Case {
        const char* what;
        glm::mat3 linear;
        // The least and the most it stretches a direction.
        float least;
        float most;
    };
    const glm::mat3 turn = glm::mat3(glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(1, 2, 3)));
    const float golden = (std::sqrt(5.0f) + 1.0f) * 0.5f;
    const Case cases[] = {
        {"identity", glm::mat3(1.0f), 1.0f, 1.0f},
        {"scaled along its axes",
         glm::mat3(glm::vec3(2, 0, 0), glm::vec3(0, 3, 0), glm::vec3(0, 0, 4)), 2.0f, 4.0f},
        {"turned and scaled",
         turn * glm::mat3(glm::vec3(2, 0, 0), glm::vec3(0, 3, 0), glm::vec3(0, 0, 4)), 2.0f, 4.0f},
        // x + y along x: its extreme stretches are the golden ratio and its inverse.
        {"sheared", glm::mat3(glm::vec3(1, 0, 0), glm::vec3(1, 1, 0), glm::vec3(0, 0, 1)),
         1.0f / golden, golden},
        {"flat", glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0)), 0.0f, 1.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto [least, most] = StretchesOf(test.linear);
        EXPECT_LE(least, test.least + 1e-5f);
        EXPECT_GE(least, test.least * 0.5f);
        EXPECT_GE(most, test.most - 1e-5f);
        EXPECT_LE(most, test.most * 2.0f);
    }
}

// Each level of a solid primitive's mesh holds the ball it reports: no vertex is nearer the
// centre than it, and no face plane either.
TEST(PrimitiveInnerRadiusTest, IsInsideEveryLevelOfSolidsAndZeroForOtherMeshes) {
    for (const PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
          PrimitiveType::Capsule, PrimitiveType::Cone}) {
        for (const PrimitiveDetail& detail : PrimitiveDetails(*PrimitiveMesh(type))) {
            const float radius = PrimitiveInnerRadius(*detail.mesh);
            EXPECT_GT(radius, 0.1f) << detail.mesh->name;
            for (const glm::vec3& vertex : detail.mesh->vertices()) {
                EXPECT_GE(glm::length(vertex), radius) << detail.mesh->name;
            }
        }
    }
    EXPECT_NEAR(PrimitiveInnerRadius(*PrimitiveMesh(PrimitiveType::Cube)), 0.5f, 1e-5f);
    EXPECT_LT(PrimitiveInnerRadius(*PrimitiveMesh(PrimitiveType::Sphere, RoundDetail::Tiny)),
              PrimitiveInnerRadius(*PrimitiveMesh(PrimitiveType::Sphere)));
    EXPECT_EQ(PrimitiveInnerRadius(*PrimitiveMesh(PrimitiveType::Plane)), 0.0f);
    const Mesh copy = *PrimitiveMesh(PrimitiveType::Sphere);
    EXPECT_EQ(PrimitiveInnerRadius(copy), 0.0f) << "a copy may have been edited";
}

}  // namespace
}  // namespace engine::occlusion_grid_test
