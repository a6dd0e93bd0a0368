#include "game/elements/ElementPrefabs.h"

#include <memory>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/TextEffect.h"
#include "game/core/GameConstanst.h"
#include "game/core/Shapes.h"
#include "game/elements/BonusCoinElement.h"

namespace {

// The reach centre, in the balloon's frame: half a unit above the path the head flies.
constexpr glm::vec3 kCentre{0.0f, 0.5f, 0.0f};
// Small enough that the head touches it only within reach when flying at its height; a
// balloon off that height is touched out of reach.
constexpr float kTouchRadius = 1.0f;
// How far the side lanes of the pickups lie off the centre line.
constexpr float kSideLane = 1.8f;

}  // namespace

std::unique_ptr<engine::GameObject> BuildBalloon() {
    auto root = engine::GameObject::CreateDetached("Balloon");
    root->SetLayer(GameConstanst::Element);
    engine::Transform& frame = *root->transform();
    auto* balloon = root->AddComponent<BonusCoinElement>();
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->center = kCentre;
    trigger->radius = kTouchRadius;

    engine::GameObject* body = AddShape(frame, "Body", engine::PrimitiveType::Sphere,
                                        {1.0f, 0.4f, 0.5f, 1.0f}, kCentre, {1.6f, 1.8f, 1.6f});
    auto* bodyRenderer = body->GetComponent<engine::MeshRenderer>();
    // The balloon fades with its distance from the head.
    bodyRenderer->sharedMaterial()->renderingMode = engine::RenderingMode::Transparent;
    balloon->balloonRender = bodyRenderer;

    // The label is part of the balloon's body, so that it goes when the balloon pops; it undoes
    // the body's stretch to keep its own shape.
    const glm::vec3 bodyScale = body->transform()->localScale();
    engine::GameObject* label = engine::GameObject::Create("Label", body->transform());
    label->SetLayer(GameConstanst::Element);
    label->transform()->SetLocalPosition(glm::vec3(0.0f, 0.0f, -0.86f) / bodyScale);
    label->transform()->SetLocalScale(1.0f / bodyScale);
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "X1";
    text->characterSize = 0.085f;
    auto* outline = label->AddComponent<engine::Outline>();
    outline->effectColor = {0.1f, 0.08f, 0.2f, 0.85f};
    outline->effectDistance = {1.2f, 1.2f};
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextMesh::Alignment::Center;
    auto* labelRenderer = label->AddComponent<engine::MeshRenderer>();
    auto labelMaterial = std::make_shared<engine::Material>("Balloon Label", glm::vec4(1.0f));
    labelMaterial->renderingMode = engine::RenderingMode::Transparent;
    labelRenderer->SetSharedMaterial(std::move(labelMaterial));
    balloon->textMesh = text;
    balloon->textRender = labelRenderer;

    engine::GameObject* burst = engine::GameObject::Create("Burst", &frame);
    burst->transform()->SetLocalPosition(kCentre);
    // Big and bright: the burst is what the player sees of the gems a balloon pays.
    burst->transform()->SetLocalScale(glm::vec3(2.2f));
    auto* particles = burst->AddComponent<engine::ParticleBurst>();
    particles->count = 40;
    particles->duration = 1.0f;
    balloon->earnCoinFx = particles;

    balloon->model = AddShape(frame, "Gem", engine::PrimitiveType::Cone, {0.3f, 0.9f, 1.0f, 1.0f},
                              kCentre, glm::vec3(0.35f));
    return root;
}

void RegisterElementPrefabs() {
    struct Prefab {
        const char* path;
        std::unique_ptr<engine::GameObject> (*build)();
    };
    for (const Prefab& prefab : {
             Prefab{"Elements/Balloon", &BuildBalloon},
             Prefab{"Elements/Hazard", &BuildHazard},
             Prefab{"Elements/Patrol", &BuildPatrol},
             Prefab{"Elements/Spinner", &BuildSpinner},
             Prefab{"Elements/Crates", &BuildCrates},
             Prefab{"Elements/ColorBlocks", &BuildColorBlocks},
             Prefab{"Elements/Blocks", &BuildBlocks},
             Prefab{"Elements/Cubes", &BuildCubes},
             Prefab{"Elements/BreakWall", &BuildBreakWall},
             Prefab{"Elements/SpeedPad", &BuildSpeedPad},
             Prefab{"Elements/Spring", &BuildSpring},
             Prefab{"Elements/Kicker", &BuildKicker},
             Prefab{"Elements/MegaKicker", &BuildMegaKicker},
         }) {
        engine::Resources::Register(prefab.path, prefab.build);
    }
    struct Pickup {
        const char* path;
        std::unique_ptr<engine::GameObject> (*build)(float lane);
    };
    struct Lane {
        const char* suffix;
        float x;
    };
    for (const Pickup& pickup :
         {Pickup{"Elements/Baby", &BuildWaitingBaby}, Pickup{"Elements/Gem", &BuildGem},
          Pickup{"Elements/Key", &BuildKey}}) {
        for (const Lane& lane :
             {Lane{"", 0.0f}, Lane{"Left", -kSideLane}, Lane{"Right", kSideLane}}) {
            engine::Resources::Register(std::string(pickup.path) + lane.suffix,
                                        [build = pickup.build, x = lane.x] { return build(x); });
        }
    }
}
