#include "game/chain/BabyModels.h"

#include <string>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RigAnimator.h"
#include "engine/resources/Resources.h"
#include "game/core/AssetManager.h"
#include "game/core/Shapes.h"
#include "game/core/SkinModel.h"

namespace {

// The colours of one skin: the skin tone, the outfit and its trim.
struct BabyColors {
    glm::vec4 skin;
    glm::vec4 outfit;
    glm::vec4 trim;
};

BabyColors ColorsOf(PlayerSkin skin) {
    const glm::vec4 tone{1.0f, 0.82f, 0.68f, 1.0f};
    switch (skin) {
        case PlayerSkin::Default:
            return {tone, {0.35f, 0.65f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
        case PlayerSkin::Boxer:
            return {tone, {0.9f, 0.15f, 0.15f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}};
        case PlayerSkin::Thief:
            return {tone, {0.15f, 0.15f, 0.18f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}};
        case PlayerSkin::Chef:
            return {tone, {0.97f, 0.97f, 0.97f, 1.0f}, {0.85f, 0.2f, 0.2f, 1.0f}};
        case PlayerSkin::Cyclist:
            return {tone, {1.0f, 0.8f, 0.1f, 1.0f}, {0.1f, 0.4f, 0.9f, 1.0f}};
        case PlayerSkin::Mime:
            return {
                {0.95f, 0.95f, 0.95f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, {0.9f, 0.1f, 0.2f, 1.0f}};
        case PlayerSkin::Janitor:
            return {tone, {0.2f, 0.6f, 0.3f, 1.0f}, {0.95f, 0.75f, 0.2f, 1.0f}};
    }
    return {tone, tone, tone};
}

// A small part: the shape with the coarser mesh of its primitive, as it covers too few
// pixels to show the finer one's roundness.
engine::GameObject* AddSmallShape(engine::Transform& parent, std::string name,
                                  engine::PrimitiveType shape, const glm::vec4& color,
                                  const glm::vec3& localPosition, const glm::vec3& localScale) {
    engine::GameObject* object =
        AddShape(parent, std::move(name), shape, color, localPosition, localScale);
    auto* filter = object->GetComponent<engine::MeshFilter>();
    filter->sharedMesh = engine::CoarsePrimitiveMesh(*engine::PrimitiveMesh(shape));
    return object;
}

// A limb on a pivot at `joint`, hanging down from it, so the rig swings it from the joint.
void AddLimb(engine::Transform& parent, const char* name, const glm::vec3& joint, float length,
             const glm::vec4& color) {
    engine::GameObject* pivot = engine::GameObject::Create(name, &parent);
    pivot->transform()->SetLocalPosition(joint);
    AddSmallShape(*pivot->transform(), std::string(name) + " Shape", engine::PrimitiveType::Capsule,
                  color, {0.0f, -length * 0.5f, 0.0f}, {0.15f, length * 0.5f, 0.15f});
}

void AddTriangles(const engine::GameObject& object, std::size_t& total) {
    if (!object.activeSelf()) {
        return;
    }
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    if (filter != nullptr && filter->sharedMesh && object.GetComponent<engine::MeshRenderer>()) {
        for (std::size_t i = 0; i < filter->sharedMesh->subMeshCount(); ++i) {
            total += filter->sharedMesh->GetTriangles(i).size() / 3;
        }
    }
    const engine::Transform& placement = *object.transform();
    for (std::size_t i = 0; i < placement.childCount(); ++i) {
        AddTriangles(*placement.GetChild(i)->gameObject(), total);
    }
}

}  // namespace

std::size_t ModelTriangles(const engine::GameObject& model) {
    std::size_t total = 0;
    AddTriangles(model, total);
    return total;
}

std::unique_ptr<engine::GameObject> BuildBabyModel(PlayerSkin skin) {
    const BabyColors colors = ColorsOf(skin);
    auto root =
        engine::GameObject::CreateDetached(std::string(AssetManager::SkinName(skin)) + "Model");
    engine::Transform& rig = *root->transform();

    // The first child holds the parts a skin preview uses: a blob shadow and the belt, always
    // shown, then the silhouette that fills as the skin bar rises (its material takes
    // "_FillAmount") and the dark silhouette behind it, both shown only by the preview.
    engine::GameObject* parts = engine::GameObject::Create("Parts", &rig);
    AddSmallShape(*parts->transform(), "Shadow", engine::PrimitiveType::Cylinder,
                  {0.0f, 0.0f, 0.0f, 0.25f}, {0.0f, 0.01f, 0.0f}, {0.6f, 0.005f, 0.6f});
    AddSmallShape(*parts->transform(), "Belt", engine::PrimitiveType::Cylinder, colors.trim,
                  {0.0f, 0.36f, 0.0f}, {0.55f, 0.035f, 0.5f});
    AddShape(*parts->transform(), "Fill", engine::PrimitiveType::Capsule, colors.outfit,
             {0.0f, 0.62f, 0.0f}, {0.78f, 0.6f, 0.78f})
        ->SetActive(false);
    AddShape(*parts->transform(), "Silhouette", engine::PrimitiveType::Capsule,
             {0.08f, 0.09f, 0.2f, 1.0f}, {0.0f, 0.62f, 0.0f}, {0.76f, 0.58f, 0.76f})
        ->SetActive(false);

    AddShape(rig, "Body", engine::PrimitiveType::Sphere, colors.outfit, {0.0f, 0.42f, 0.0f},
             {0.52f, 0.58f, 0.48f});
    engine::GameObject* head = AddShape(rig, "Head", engine::PrimitiveType::Sphere, colors.skin,
                                        {0.0f, 0.92f, 0.0f}, glm::vec3(0.5f));
    // The eyes and the hair tuft sit on the head, in its unit-sphere frame.
    const glm::vec4 eye{0.12f, 0.1f, 0.1f, 1.0f};
    AddSmallShape(*head->transform(), "EyeL", engine::PrimitiveType::Sphere, eye,
                  {-0.18f, 0.08f, 0.44f}, glm::vec3(0.14f));
    AddSmallShape(*head->transform(), "EyeR", engine::PrimitiveType::Sphere, eye,
                  {0.18f, 0.08f, 0.44f}, glm::vec3(0.14f));
    AddSmallShape(*head->transform(), "Tuft", engine::PrimitiveType::Cone, colors.trim,
                  {0.0f, 0.5f, 0.0f}, glm::vec3(0.3f));
    AddLimb(rig, "ArmL", {-0.3f, 0.62f, 0.0f}, 0.3f, colors.skin);
    AddLimb(rig, "ArmR", {0.3f, 0.62f, 0.0f}, 0.3f, colors.skin);
    AddLimb(rig, "LegL", {-0.13f, 0.22f, 0.0f}, 0.24f, colors.skin);
    AddLimb(rig, "LegR", {0.13f, 0.22f, 0.0f}, 0.24f, colors.skin);
    engine::GameObject* neck = engine::GameObject::Create("Neck", &rig);
    neck->transform()->SetLocalPosition({0.0f, 0.7f, 0.1f});

    auto* animator = root->AddComponent<engine::Animator>();
    animator->controllerName = "Baby";
    root->AddComponent<engine::RigAnimator>();
    auto* model = root->AddComponent<SkinModel>();
    model->animator = animator;
    model->neck = neck->transform();
    model->mainColor = colors.outfit;
    return root;
}

void RegisterBabyModels() {
    for (int value = static_cast<int>(PlayerSkin::Default);
         value <= static_cast<int>(PlayerSkin::Janitor); ++value) {
        const auto skin = static_cast<PlayerSkin>(value);
        engine::Resources::Register(std::string(AssetManager::SkinName(skin)) + "Model",
                                    [skin] { return BuildBabyModel(skin); });
    }
}
