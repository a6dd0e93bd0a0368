#include "game/chain/BabyModels.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/render/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RigAnimator.h"
#include "engine/resources/Resources.h"
#include "game/core/AssetManager.h"
#include "game/core/Shapes.h"
#include "game/core/SkinModel.h"
#include "game/look/BlobShadow.h"

namespace {

using engine::PrimitiveType;

// The colours of one skin: the skin tone, the outfit, its trim and the hair.
struct BabyColors {
    glm::vec4 skin;
    glm::vec4 outfit;
    glm::vec4 trim;
    glm::vec4 hair;
};

constexpr glm::vec4 kTone{1.0f, 0.80f, 0.66f, 1.0f};
constexpr glm::vec4 kBrownHair{0.45f, 0.28f, 0.16f, 1.0f};
constexpr glm::vec4 kBlondHair{0.98f, 0.8f, 0.36f, 1.0f};
constexpr glm::vec4 kWhite{0.98f, 0.98f, 0.98f, 1.0f};
constexpr glm::vec4 kInk{0.1f, 0.08f, 0.1f, 1.0f};
constexpr glm::vec4 kGloveRed{0.75f, 0.05f, 0.08f, 1.0f};
constexpr glm::vec4 kSackBrown{0.72f, 0.56f, 0.34f, 1.0f};
constexpr glm::vec4 kHandleWood{0.55f, 0.36f, 0.2f, 1.0f};
constexpr glm::vec4 kMopGrey{0.85f, 0.85f, 0.8f, 1.0f};

BabyColors ColorsOf(PlayerSkin skin) {
    switch (skin) {
        case PlayerSkin::Default:
            return {kTone, {0.30f, 0.62f, 1.0f, 1.0f}, kWhite, kBrownHair};
        case PlayerSkin::Boxer:
            return {kTone, {0.92f, 0.14f, 0.14f, 1.0f}, {1.0f, 0.82f, 0.15f, 1.0f}, kBrownHair};
        case PlayerSkin::Thief:
            return {kTone, {0.16f, 0.16f, 0.2f, 1.0f}, kWhite, kInk};
        case PlayerSkin::Chef:
            return {kTone, kWhite, {0.88f, 0.18f, 0.2f, 1.0f}, kBrownHair};
        case PlayerSkin::Cyclist:
            return {kTone, {1.0f, 0.82f, 0.08f, 1.0f}, {0.1f, 0.42f, 0.95f, 1.0f}, kBlondHair};
        case PlayerSkin::Mime:
            return {{0.97f, 0.97f, 0.97f, 1.0f}, kInk, {0.92f, 0.1f, 0.22f, 1.0f}, kInk};
        case PlayerSkin::Janitor:
            return {kTone, {0.18f, 0.58f, 0.3f, 1.0f}, {0.98f, 0.6f, 0.1f, 1.0f}, kBrownHair};
    }
    return {kTone, kTone, kTone, kTone};
}

// A part at a coarser level of detail of its primitive, for parts that cover too few pixels to
// show the roundness of the full mesh.
engine::GameObject* AddDetailShape(engine::Transform& parent, std::string name, PrimitiveType shape,
                                   const glm::vec4& color, const glm::vec3& localPosition,
                                   const glm::vec3& localScale, engine::RoundDetail detail) {
    engine::GameObject* object =
        AddShape(parent, std::move(name), shape, color, localPosition, localScale);
    object->GetComponent<engine::MeshFilter>()->sharedMesh = engine::PrimitiveMesh(shape, detail);
    return object;
}

// A small part: the next coarser mesh of its primitive.
engine::GameObject* AddSmallShape(engine::Transform& parent, std::string name, PrimitiveType shape,
                                  const glm::vec4& color, const glm::vec3& localPosition,
                                  const glm::vec3& localScale) {
    return AddDetailShape(parent, std::move(name), shape, color, localPosition, localScale,
                          engine::RoundDetail::Coarse);
}

// A tiny part (a cheek, a pupil's glint): the mesh of its primitive with four corners around.
engine::GameObject* AddTinyShape(engine::Transform& parent, std::string name, PrimitiveType shape,
                                 const glm::vec4& color, const glm::vec3& localPosition,
                                 const glm::vec3& localScale) {
    return AddDetailShape(parent, std::move(name), shape, color, localPosition, localScale,
                          engine::RoundDetail::Tiny);
}

// A limb on a pivot at `joint`, hanging down from it, so the rig swings it from the joint.
engine::Transform& AddLimb(engine::Transform& parent, const char* name, const glm::vec3& joint,
                           float length, const glm::vec4& color) {
    engine::GameObject* pivot = engine::GameObject::Create(name, &parent);
    pivot->transform()->SetLocalPosition(joint);
    AddSmallShape(*pivot->transform(), std::string(name) + " Shape", PrimitiveType::Capsule, color,
                  {0.0f, -length * 0.5f, 0.0f}, {0.15f, length * 0.5f, 0.15f});
    return *pivot->transform();
}

// One piece of a merged part: a primitive at a level of detail, placed in the part's frame.
struct Piece {
    PrimitiveType shape;
    engine::RoundDetail detail;
    glm::vec3 position;
    glm::vec3 scale;
    glm::vec3 angles{0.0f};
};

// One mesh of `pieces`, each at its level of detail coarser by `steps` (where it has one).
engine::PrimitiveDetail MergeAt(const std::string& name, std::initializer_list<Piece> pieces,
                                std::size_t steps) {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> triangles;
    float outlineError = 0.0f;
    for (const Piece& piece : pieces) {
        const auto details =
            engine::PrimitiveDetails(*engine::PrimitiveMesh(piece.shape, piece.detail));
        const engine::PrimitiveDetail& detail = details[std::min(steps, details.size() - 1)];
        const engine::Mesh& mesh = *detail.mesh;
        outlineError =
            std::max(outlineError,
                     detail.outlineError * std::max({piece.scale.x, piece.scale.y, piece.scale.z}));
        const glm::quat turn = engine::Euler(piece.angles.x, piece.angles.y, piece.angles.z);
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
            vertices.push_back(piece.position + turn * (mesh.vertices()[i] * piece.scale));
            normals.push_back(glm::normalize(turn * (mesh.normals()[i] / piece.scale)));
        }
        for (const std::uint32_t index : mesh.GetTriangles(0)) {
            triangles.push_back(first + index);
        }
    }
    auto merged = std::make_shared<engine::Mesh>(name);
    merged->SetVertices(std::move(vertices));
    merged->SetNormals(std::move(normals));
    merged->SetTriangles(std::move(triangles));
    merged->RecalculateBounds();
    return {std::move(merged), outlineError};
}

// One mesh of several small pieces of one colour, drawn as one part: a face's features cost
// the renderer one object instead of one each. Its coarser meshes, the pieces at their coarser
// levels, are registered for the renderer to draw where the part is small.
std::shared_ptr<engine::Mesh> MergePieces(const std::string& name,
                                          std::initializer_list<Piece> pieces) {
    std::vector<engine::PrimitiveDetail> chain{MergeAt(name, pieces, 0)};
    for (std::size_t steps = 1;; ++steps) {
        engine::PrimitiveDetail coarser = MergeAt(name, pieces, steps);
        if (coarser.mesh->GetTriangles(0).size() >= chain.back().mesh->GetTriangles(0).size()) {
            break;
        }
        chain.push_back(std::move(coarser));
    }
    std::shared_ptr<engine::Mesh> full = chain.front().mesh;
    engine::RegisterMeshDetails(std::move(chain));
    return full;
}

// A part made of merged pieces, under `parent` at its origin. Every baby shares the mesh, so
// the renderer draws a chain's parts of one kind together.
void AddMerged(engine::Transform& parent, const std::string& name, const glm::vec4& color,
               const std::shared_ptr<engine::Mesh>& mesh) {
    engine::GameObject* part =
        AddShape(parent, name, PrimitiveType::Cube, color, {}, glm::vec3(1.0f));
    part->GetComponent<engine::MeshFilter>()->sharedMesh = mesh;
}

constexpr engine::RoundDetail kTiny = engine::RoundDetail::Tiny;

// The eyes and the smile, in the head's unit-sphere frame (+z is the face).
const std::shared_ptr<engine::Mesh>& FaceMesh() {
    static const auto mesh = MergePieces(
        "Face", {{PrimitiveType::Sphere, kTiny, {-0.19f, 0.08f, 0.42f}, {0.17f, 0.2f, 0.12f}},
                 {PrimitiveType::Sphere, kTiny, {0.19f, 0.08f, 0.42f}, {0.17f, 0.2f, 0.12f}},
                 {PrimitiveType::Capsule,
                  kTiny,
                  {0.0f, -0.2f, 0.45f},
                  {0.05f, 0.08f, 0.05f},
                  {0.0f, 0.0f, 90.0f}}});
    return mesh;
}

// The face on the head: big eyes and a small smile.
void AddFace(engine::Transform& head) {
    AddMerged(head, "Face", kInk, FaceMesh());
}

// A mop over the shoulder of the rig's baby, its head up behind the baby.
void AddMop(engine::Transform& rig) {
    engine::GameObject* mop = engine::GameObject::Create("Mop", &rig);
    mop->transform()->SetLocalPosition({0.26f, 0.55f, -0.26f});
    mop->transform()->SetLocalRotation(engine::Euler(-35.0f, 0.0f, -20.0f));
    AddTinyShape(*mop->transform(), "Handle", PrimitiveType::Cylinder, kHandleWood, glm::vec3(0.0f),
                 {0.08f, 0.9f, 0.08f});
    AddSmallShape(*mop->transform(), "MopHead", PrimitiveType::Sphere, kMopGrey,
                  {0.0f, 0.95f, 0.0f}, {0.5f, 0.36f, 0.5f});
}

// What sets a skin apart at a glance, from behind as the run's camera sees it, on the body, the
// head or the hands: a hair curl, big boxing gloves, a robber's beanie and loot sack, a chef's
// toque, a cycling helmet, a mime's beret and striped shirt, a janitor's cap and mop. The body's
// parts are in its unit-sphere frame.
void AddSkinFeature(PlayerSkin skin, engine::Transform& body, engine::Transform& head,
                    engine::Transform& armL, engine::Transform& armR, const BabyColors& colors) {
    switch (skin) {
        case PlayerSkin::Default:
            AddSmallShape(head, "Curl", PrimitiveType::Cone, colors.hair, {0.0f, 0.58f, -0.04f},
                          {0.3f, 0.44f, 0.3f})
                ->transform()
                ->SetLocalRotation(engine::Euler(-25.0f, 0.0f, 0.0f));
            break;
        case PlayerSkin::Boxer:
            // Big gloves, wider than the body, so they show from behind.
            for (engine::Transform* arm : {&armL, &armR}) {
                const float out = arm == &armL ? -0.06f : 0.06f;
                AddSmallShape(*arm, "Glove", PrimitiveType::Sphere, kGloveRed, {out, -0.34f, 0.02f},
                              glm::vec3(0.34f));
            }
            AddSmallShape(head, "Headband", PrimitiveType::Cylinder, colors.trim,
                          {0.0f, 0.28f, 0.0f}, {1.0f, 0.08f, 1.0f});
            break;
        case PlayerSkin::Thief:
            AddSmallShape(head, "Mask", PrimitiveType::Cylinder, kInk, {0.0f, 0.08f, 0.0f},
                          {1.04f, 0.13f, 1.04f});
            AddSmallShape(head, "Beanie", PrimitiveType::Sphere, {0.35f, 0.35f, 0.4f, 1.0f},
                          {0.0f, 0.3f, 0.0f}, {0.98f, 0.6f, 0.98f});
            AddSmallShape(head, "Pompom", PrimitiveType::Sphere, colors.trim, {0.0f, 0.62f, 0.0f},
                          glm::vec3(0.22f));
            // The loot sack over the left shoulder, beside the head, where the run's camera
            // sees it past the babies in front.
            AddSmallShape(*body.parent(), "Sack", PrimitiveType::Sphere, kSackBrown,
                          {-0.3f, 0.76f, -0.2f}, {0.46f, 0.5f, 0.42f});
            break;
        case PlayerSkin::Chef:
            AddSmallShape(head, "Toque", PrimitiveType::Cylinder, kWhite, {0.0f, 0.6f, 0.0f},
                          {0.7f, 0.2f, 0.7f});
            AddSmallShape(head, "Puff", PrimitiveType::Sphere, kWhite, {0.0f, 0.92f, 0.0f},
                          {0.95f, 0.55f, 0.95f});
            AddSmallShape(head, "Band", PrimitiveType::Cylinder, colors.trim, {0.0f, 0.42f, 0.0f},
                          {0.74f, 0.04f, 0.74f});
            break;
        case PlayerSkin::Cyclist:
            AddSmallShape(head, "Helmet", PrimitiveType::Sphere, colors.trim, {0.0f, 0.22f, -0.04f},
                          {1.06f, 0.8f, 1.12f});
            AddSmallShape(head, "Stripe", PrimitiveType::Cube, kWhite, {0.0f, 0.62f, -0.04f},
                          {0.16f, 0.06f, 0.9f});
            break;
        case PlayerSkin::Mime:
            // A small beret, so that the white face shows, over a striped shirt.
            AddSmallShape(head, "Beret", PrimitiveType::Cylinder, kInk, {0.12f, 0.47f, 0.0f},
                          {0.66f, 0.07f, 0.66f})
                ->transform()
                ->SetLocalRotation(engine::Euler(0.0f, 0.0f, -14.0f));
            AddTinyShape(head, "Stalk", PrimitiveType::Cone, kInk, {0.18f, 0.56f, 0.0f},
                         {0.1f, 0.12f, 0.1f});
            for (const float y : {-0.26f, 0.0f, 0.26f}) {
                // Just wider than the body's unit sphere at that height.
                const float across = 1.03f - y * y * 1.6f;
                AddSmallShape(body, "Stripe", PrimitiveType::Cylinder, kWhite, {0.0f, y, 0.0f},
                              {across, 0.08f, across});
            }
            break;
        case PlayerSkin::Janitor:
            AddSmallShape(head, "Cap", PrimitiveType::Sphere, colors.trim, {0.0f, 0.26f, 0.0f},
                          {0.98f, 0.6f, 0.98f});
            AddSmallShape(head, "Brim", PrimitiveType::Cube, colors.trim, {0.0f, 0.18f, -0.5f},
                          {0.6f, 0.05f, 0.35f});
            AddMop(*body.parent());
            break;
    }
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
    AddBlobShadow(*parts->transform(), glm::vec3(0.0f), {0.66f, 0.62f});
    AddSmallShape(*parts->transform(), "Belt", PrimitiveType::Cylinder, colors.trim,
                  {0.0f, 0.36f, 0.0f}, {0.55f, 0.035f, 0.5f});
    AddShape(*parts->transform(), "Fill", PrimitiveType::Capsule, colors.outfit,
             {0.0f, 0.62f, 0.0f}, {0.78f, 0.6f, 0.78f})
        ->SetActive(false);
    AddShape(*parts->transform(), "Silhouette", PrimitiveType::Capsule, {0.08f, 0.09f, 0.2f, 1.0f},
             {0.0f, 0.62f, 0.0f}, {0.76f, 0.58f, 0.76f})
        ->SetActive(false);

    engine::GameObject* body = AddShape(rig, "Body", PrimitiveType::Sphere, colors.outfit,
                                        {0.0f, 0.42f, 0.0f}, {0.52f, 0.58f, 0.48f});
    engine::GameObject* head = AddShape(rig, "Head", PrimitiveType::Sphere, colors.skin,
                                        {0.0f, 0.92f, 0.0f}, glm::vec3(0.5f));
    AddFace(*head->transform());
    engine::Transform& armL = AddLimb(rig, "ArmL", {-0.3f, 0.62f, 0.0f}, 0.3f, colors.skin);
    engine::Transform& armR = AddLimb(rig, "ArmR", {0.3f, 0.62f, 0.0f}, 0.3f, colors.skin);
    AddLimb(rig, "LegL", {-0.13f, 0.22f, 0.0f}, 0.24f, colors.skin);
    AddLimb(rig, "LegR", {0.13f, 0.22f, 0.0f}, 0.24f, colors.skin);
    AddSkinFeature(skin, *body->transform(), *head->transform(), armL, armR, colors);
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
