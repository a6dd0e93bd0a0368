// Element shadows lie on the road below their element and nowhere else; babies and elements
// share one shadow mesh and material, so that the renderer draws them together.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/chain/BabyModels.h"
#include "game/elements/Element.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/GroupElement.h"
#include "game/look/BlobShadow.h"
#include "game/look/GroundShadow.h"
#include "game/track/AirLine.h"
#include "game/track/GroupPath.h"

namespace ground_shadow_test {

using glm::vec3;

class Pickup : public Element {
public:
    void Init() override {}
    void OnHit(engine::GameObject& /*collider*/) override {}
};

// How far above the road a shadow lies.
constexpr float kLift = 0.02f;

// A level of a road stretch 20 long that climbs at 10 degrees from 3 above the origin, and a
// flight over a gap after it.
class GroundShadowTest : public ::testing::Test {
protected:
    GroundShadowTest() {
        roadObject->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
        roadObject->transform()->SetLocalRotation(engine::Euler(-10.0f, 0.0f, 0.0f));
        roadObject->AddComponent<engine::MeshFilter>();
        road = roadObject->AddComponent<RoadCreator::GroupPath>();
        road->points = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}};
        flightObject->transform()->SetLocalPosition({0.0f, 6.5f, 20.0f});
        flightObject->AddComponent<AirLine>();
    }

    // A pickup at `distance` along `part`, its shadow's spot `spot` in the pickup's frame.
    engine::GameObject* AddPickup(engine::GameObject& part, float distance, const vec3& spot) {
        engine::GameObject* pickup = engine::GameObject::Create("Pickup", part.transform());
        pickup->AddComponent<Pickup>()->SetPosition(distance);
        return AddGroundShadow(*pickup->transform(), spot, glm::vec2(0.8f));
    }

    // Builds the road, places its pickups and then their shadows, as a level start does.
    void StartLevel() {
        road->Init();
        PlaceGroundShadows(*level);
    }

    engine::World world;
    engine::GameObject* level = engine::GameObject::Create("Level");
    engine::GameObject* roadObject = engine::GameObject::Create("Road", level->transform());
    engine::GameObject* flightObject = engine::GameObject::Create("Flight", level->transform());
    RoadCreator::GroupPath* road = nullptr;
};

TEST_F(GroundShadowTest, LiesOnTheRoadSurfaceBelowItsSpotWhateverTheSpotsHeight) {
    // A pickup floating at chain height and one whose shadow spot was left high above it.
    for (const vec3& spot : {vec3(1.5f, 0.0f, 0.0f), vec3(-2.0f, 2.5f, 0.0f)}) {
        engine::GameObject* shadow = AddPickup(*roadObject, 8.0f, spot);
        StartLevel();

        ASSERT_TRUE(shadow->activeSelf());
        const engine::Transform& surface = *roadObject->transform();
        const vec3 ground = surface.TransformPoint({0.0f, 0.0f, 8.0f});
        const vec3 offset = shadow->transform()->position() - ground;
        EXPECT_NEAR(glm::dot(offset, surface.up()), kLift, 0.05f);
        EXPECT_NEAR(glm::dot(offset, surface.right()), spot.x, 0.05f);
        EXPECT_NEAR(glm::dot(offset, surface.forward()), 0.0f, 0.3f);
        ExpectNear(shadow->transform()->up(), surface.up(), 1e-3f);
    }
}

TEST_F(GroundShadowTest, NoneWhereNoRoadLiesBelow) {
    struct Case {
        const char* where;
        bool overGap;
        float distance;
        float lane;
    };
    const Case cases[] = {
        {"over the gap", true, 5.0f, 0.0f},
        {"before the road's start", false, -1.0f, 0.0f},
        {"past the road's end", false, 21.0f, 0.0f},
        {"off the road's side", false, 10.0f, 3.5f},
    };
    for (const Case& c : cases) {
        engine::GameObject* shadow =
            AddPickup(c.overGap ? *flightObject : *roadObject, c.distance, {c.lane, 0.0f, 0.0f});
        StartLevel();
        EXPECT_FALSE(shadow->activeSelf()) << c.where;
    }
}

TEST(BlobShadowTest, BabiesAndElementsShareOneShadowMeshAndMaterial) {
    engine::World world;
    const std::unique_ptr<engine::GameObject> baby = BuildBabyModel(PlayerSkin::Default);
    const std::unique_ptr<engine::GameObject> gem = BuildGem(0.0f);
    const std::unique_ptr<engine::GameObject> hazard = BuildHazard();
    for (const engine::GameObject* root : {baby.get(), gem.get(), hazard.get()}) {
        int shadows = 0;
        for (const engine::MeshFilter* filter :
             root->GetComponentsInChildren<engine::MeshFilter>(true)) {
            if (filter->gameObject()->name() != "Shadow") {
                continue;
            }
            ++shadows;
            EXPECT_EQ(filter->sharedMesh, BlobShadowMesh()) << root->name();
            EXPECT_EQ(filter->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                      BlobShadowMaterial())
                << root->name();
        }
        EXPECT_EQ(shadows, 1) << root->name();
    }
}

// Small shadows are drawn coarser: each level cuts the corners of the same three discs, so the
// footprint and the steps of darkness stay, with fewer triangles and a larger outline error.
TEST(BlobShadowTest, CoarserLevelsKeepTheDiscsWithinTheFootprint) {
    const auto details = engine::PrimitiveDetails(*BlobShadowMesh());
    ASSERT_GE(details.size(), 2u);
    EXPECT_EQ(details.front().mesh, BlobShadowMesh());
    const auto heights = [](const engine::Mesh& mesh) {
        std::set<float> found;
        for (const vec3& vertex : mesh.vertices()) {
            found.insert(vertex.y);
        }
        return found;
    };
    const std::set<float> finestHeights = heights(*BlobShadowMesh());
    EXPECT_EQ(finestHeights.size(), 3u);
    for (std::size_t i = 1; i < details.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Mesh& mesh = *details[i].mesh;
        EXPECT_LT(mesh.GetTriangles(0).size(), details[i - 1].mesh->GetTriangles(0).size());
        EXPECT_GT(details[i].outlineError, details[i - 1].outlineError);
        EXPECT_EQ(heights(mesh), finestHeights);
        float widest = 0.0f;
        for (const vec3& vertex : mesh.vertices()) {
            widest = std::max(widest, glm::length(glm::vec2(vertex.x, vertex.z)));
        }
        EXPECT_NEAR(widest, 0.5f, 1e-5f);
    }
}

}  // namespace ground_shadow_test
