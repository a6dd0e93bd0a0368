/*
 * Builds baby models in code and checks what they cost to draw: the triangle count of a tree, the
 * budget for the skins, and the coarser meshes that replace a part at small sizes. The first test
 * proves the counting on a small hand-made tree, and the budget test then relies on that count.
 * Each test declares its world before the model, so the model, destroyed in reverse order, goes
 * first.
 */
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
    // A node without a mesh of its own, so the cube below it is found only if the count goes
    // deeper than the root's direct children.
    engine::GameObject* pivot = engine::GameObject::Create("Pivot", root->transform());
    AddMesh(*pivot->transform(), engine::PrimitiveType::Cube, true);
    AddMesh(*pivot->transform(), engine::PrimitiveType::Sphere, false);

    // Two drawn cubes of 12 triangles each; the sphere has no renderer and adds nothing.
    EXPECT_EQ(ModelTriangles(*root), 24u);
}

TEST(BabyModelsTest, EverySkinStaysWithinTheTriangleBudget) {
    const engine::World world;
    // Runs over the numeric values from Default to Janitor, so a skin placed after Janitor in the
    // enumeration would not be checked until this bound is moved.
    for (int value = static_cast<int>(PlayerSkin::Default);
         value <= static_cast<int>(PlayerSkin::Janitor); ++value) {
        const auto skin = static_cast<PlayerSkin>(value);
        const std::unique_ptr<engine::GameObject> model = BuildBabyModel(skin);
        const std::size_t triangles = ModelTriangles(*model);
        // Without this check an empty model would pass the budget.
        EXPECT_GT(triangles, 0u) << AssetManager::SkinName(skin);
        EXPECT_LE(triangles, kBabyTriangleBudget) << AssetManager::SkinName(skin);
    }
}

// Every drawn part, merged ones such as the face included, has coarser meshes for the renderer
// to draw where the baby is small: fewer triangles, each a larger outline error.
TEST(BabyModelsTest, EveryDrawnPartHasCoarserMeshesForSmallBabies) {
    const engine::World world;
    const std::unique_ptr<engine::GameObject> model = BuildBabyModel(PlayerSkin::Default);
    bool sawFace = false;
    model->ForEachInHierarchy([&sawFace](const engine::GameObject& part) {
        const auto* filter = part.GetComponent<engine::MeshFilter>();
        if (filter == nullptr || part.name() == "Shadow") {
            return;
        }
        SCOPED_TRACE(part.name());
        const auto details = engine::PrimitiveDetails(*filter->sharedMesh);
        // Inside the lambda a failed ASSERT leaves just this part's visit; the walk goes on with
        // the next part.
        ASSERT_GE(details.size(), 2u);
        // The first entry is the part's own full mesh, so the comparisons below start from what is
        // drawn up close.
        EXPECT_EQ(details.front().mesh, filter->sharedMesh);
        for (std::size_t i = 1; i < details.size(); ++i) {
            EXPECT_LT(details[i].mesh->GetTriangles(0).size(),
                      details[i - 1].mesh->GetTriangles(0).size());
            EXPECT_GT(details[i].outlineError, details[i - 1].outlineError);
        }
        sawFace = sawFace || part.name() == "Face";
    });
    // Guards against a walk that checks nothing: if the face were missing or renamed, the loop
    // alone would still pass.
    EXPECT_TRUE(sawFace);
}

}  // namespace
