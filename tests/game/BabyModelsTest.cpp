#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/chain/BabyModels.h"
#include "game/core/AssetManager.h"
#include "game/core/PlayerSkin.h"

namespace {

// A shape of `type` under `parent`; drawn only with a renderer.
void AddMesh(engine::Transform& parent, engine::PrimitiveType type, bool drawn) {
    engine::GameObject* object = engine::GameObject::Create("Shape", &parent);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = engine::PrimitiveMesh(type);
    if (drawn) {
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<engine::Material>("Paint", glm::vec4(1.0f)));
    }
}

TEST(BabyModelsTest, ModelTrianglesCountsEveryDrawnMeshOfTheTree) {
    const engine::World world;
    auto root = engine::GameObject::CreateDetached("Model");
    AddMesh(*root->transform(), engine::PrimitiveType::Cube, true);
    engine::GameObject* pivot = engine::GameObject::Create("Pivot", root->transform());
    AddMesh(*pivot->transform(), engine::PrimitiveType::Cube, true);
    AddMesh(*pivot->transform(), engine::PrimitiveType::Sphere, false);

    EXPECT_EQ(ModelTriangles(*root), 24u);
}

TEST(BabyModelsTest, EverySkinStaysWithinTheTriangleBudget) {
    const engine::World world;
    for (int value = static_cast<int>(PlayerSkin::Default);
         value <= static_cast<int>(PlayerSkin::Janitor); ++value) {
        const auto skin = static_cast<PlayerSkin>(value);
        const std::unique_ptr<engine::GameObject> model = BuildBabyModel(skin);
        const std::size_t triangles = ModelTriangles(*model);
        EXPECT_GT(triangles, 0u) << AssetManager::SkinName(skin);
        EXPECT_LE(triangles, kBabyTriangleBudget) << AssetManager::SkinName(skin);
    }
}

}  // namespace
