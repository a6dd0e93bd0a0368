#include "game/elements/ElementPrefabs.h"

#include <memory>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "game/core/GameConstanst.h"
#include "game/core/Shapes.h"
#include "game/elements/BonusCoinElement.h"

namespace {

// The reach centre, in the balloon's frame: half a unit above the path the head flies.
constexpr glm::vec3 kCentre{0.0f, 0.5f, 0.0f};
// Small enough that the head touches it only within reach when flying at its height; a
// balloon off that height is touched out of reach.
constexpr float kTouchRadius = 1.0f;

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

    engine::GameObject* label = engine::GameObject::Create("Label", &frame);
    label->SetLayer(GameConstanst::Element);
    label->transform()->SetLocalPosition(kCentre + glm::vec3(0.0f, 0.0f, -0.85f));
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "X1";
    text->characterSize = 0.06f;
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
    auto* particles = burst->AddComponent<engine::ParticleBurst>();
    particles->count = 24;
    particles->duration = 0.8f;
    balloon->earnCoinFx = particles;

    balloon->model = AddShape(frame, "Gem", engine::PrimitiveType::Cone, {0.3f, 0.9f, 1.0f, 1.0f},
                              kCentre, glm::vec3(0.35f));
    return root;
}
