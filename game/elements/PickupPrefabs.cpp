// Prefabs of the pickups a level places on its roads: a waiting baby, a gem and a key.

#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "game/core/Shapes.h"
#include "game/elements/BabyElement.h"
#include "game/elements/CoinElement.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/ElementShapes.h"
#include "game/elements/KeyElement.h"
#include "game/elements/PrefabParts.h"
#include "game/elements/Spinner.h"
#include "game/look/GroundShadow.h"

namespace {

constexpr glm::vec4 kWaitingRing{0.45f, 1.0f, 0.55f, 0.55f};
constexpr glm::vec4 kGemColor{0.25f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kGemSparkle{0.7f, 0.95f, 1.0f, 1.0f};
constexpr glm::vec4 kKeyGold{1.0f, 0.78f, 0.15f, 1.0f};
constexpr glm::vec4 kKeyShade{0.85f, 0.55f, 0.1f, 1.0f};
// Pickups float at the height of the chain's contact capsule.
constexpr float kFloatHeight = 0.9f;

// A sphere trigger of `radius` at `center` on `object`.
void AddSphere(engine::GameObject& object, const glm::vec3& center, float radius) {
    // The centre is given in the object's own frame, so a pickup's root can stay on the road's
    // centre line while its contact lies in a lane.
    auto* sphere = object.AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->center = center;
    sphere->radius = radius;
}

}  // namespace

// The lane is applied to the trigger, ring and model separately, and the root is left unshifted. A
// new part must add `lane` too, or it appears in the middle of the road.
std::unique_ptr<engine::GameObject> BuildWaitingBaby(float lane) {
    auto root = ElementRoot("Baby");
    engine::Transform& frame = *root->transform();
    auto* element = root->AddComponent<BabyElement>();
    AddBox(*root, {lane, 0.6f, 0.0f}, {0.9f, 1.2f, 0.9f});
    AddShape(frame, "Ring", engine::PrimitiveType::Cylinder, kWaitingRing, {lane, 0.02f, 0.0f},
             {1.3f, 0.02f, 1.3f});
    // The baby turns toward the oncoming chain.
    engine::GameObject* holder = AddGroup(frame, "Model", {lane, 0.0f, 0.0f});
    // Half a turn about the vertical axis.
    holder->transform()->SetLocalRotation(engine::AngleAxis(180.0f, {0.0f, 1.0f, 0.0f}));
    element->model = holder;
    // The look is optional: when it fails to load, the holder stays empty but is still assigned to
    // `model`. The copy is activated explicitly, in case the loaded template is inactive.
    if (const engine::GameObject* look = engine::Resources::Load("DefaultModel")) {
        engine::Instantiate(*look, holder->transform())->SetActive(true);
    }
    return root;
}

std::unique_ptr<engine::GameObject> BuildGem(float lane) {
    auto root = ElementRoot("Gem");
    engine::Transform& frame = *root->transform();
    auto* element = root->AddComponent<CoinElement>();
    AddSphere(*root, {lane, kFloatHeight, 0.0f}, 0.5f);
    AddGroundShadow(frame, {lane, 0.0f, 0.0f}, glm::vec2(0.8f));
    // The group's origin is in the lane at float height, so the stone turns on the spot instead of
    // circling the root.
    engine::GameObject* spin = AddGroup(frame, "Spin", {lane, kFloatHeight, 0.0f});
    spin->AddComponent<Spinner>();
    AddMeshShape(*spin->transform(), "Stone", GemMesh(), kGemColor, glm::vec3(0.0f),
                 {0.7f, 0.8f, 0.7f});
    // Hung from the root and not from the spinning group, so the sparkle does not turn with the
    // stone. It stays hidden until activated.
    element->earnCoinFx =
        AddBurstEffect(frame, "Sparkle", kGemSparkle, {lane, kFloatHeight, 0.0f}, 16)->gameObject();
    return root;
}

std::unique_ptr<engine::GameObject> BuildKey(float lane) {
    auto root = ElementRoot("Key");
    engine::Transform& frame = *root->transform();
    auto* element = root->AddComponent<KeyElement>();
    AddSphere(*root, {lane, kFloatHeight, 0.0f}, 0.55f);
    AddGroundShadow(frame, {lane, 0.0f, 0.0f}, glm::vec2(0.8f));
    engine::GameObject* spin = AddGroup(frame, "Spin", {lane, kFloatHeight, 0.0f});
    // A quarter turn each second, so one full turn takes 4 seconds.
    spin->AddComponent<Spinner>()->degreesPerSecond = 90.0f;
    engine::Transform& key = *spin->transform();
    // Standing upright: the bow on top, the shaft down, two teeth to one side.
    const glm::quat upright = engine::AngleAxis(90.0f, {1.0f, 0.0f, 0.0f});
    // A cylinder's axis runs along y, so the quarter turn about x makes its round face look along
    // the road.
    AddShape(key, "Bow", engine::PrimitiveType::Cylinder, kKeyGold, {0.0f, 0.32f, 0.0f},
             {0.42f, 0.06f, 0.42f})
        ->transform()
        ->SetLocalRotation(upright);
    // Slightly thicker than the bow, 0.07 against 0.06, so the darker disc shows on both faces and
    // reads as a hole.
    AddShape(key, "Eye", engine::PrimitiveType::Cylinder, kKeyShade, {0.0f, 0.32f, 0.0f},
             {0.2f, 0.07f, 0.2f})
        ->transform()
        ->SetLocalRotation(upright);
    // Runs from y = -0.45 to 0.25 and so overlaps the bow, whose lower edge is at 0.32 - 0.21 =
    // 0.11; the key has no gap there.
    AddShape(key, "Shaft", engine::PrimitiveType::Cube, kKeyGold, {0.0f, -0.1f, 0.0f},
             {0.1f, 0.7f, 0.1f});
    // Both teeth begin at x = 0.02, inside the shaft's half width of 0.05, and the lower one
    // sticks out further, to 0.18 against 0.14.
    AddShape(key, "Tooth", engine::PrimitiveType::Cube, kKeyGold, {0.1f, -0.38f, 0.0f},
             {0.16f, 0.08f, 0.1f});
    AddShape(key, "Tooth", engine::PrimitiveType::Cube, kKeyGold, {0.08f, -0.22f, 0.0f},
             {0.12f, 0.08f, 0.1f});
    // KeyElement::OnHit releases this burst to the pool before hiding the key.
    element->fx =
        AddBurstEffect(frame, "Burst", kKeyGold, {lane, kFloatHeight, 0.0f}, 20)->gameObject();
    return root;
}
