#include "game/loop/GameplayScene.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chain/Baby.h"
#include "game/chain/Character.h"
#include "game/core/GameConstanst.h"
#include "game/core/Shapes.h"
#include "game/elements/ElementAnalysis.h"
#include "game/loop/CameraController.h"
#include "game/loop/FinishStage.h"
#include "game/loop/Gameplay.h"

namespace {

using engine::GameObject;
using engine::Transform;

const glm::vec4 kSky{0.55f, 0.78f, 0.98f, 1.0f};
// The haze the road fades into far ahead, lighter than the sky overhead.
const glm::vec4 kHaze{0.86f, 0.92f, 1.0f, 1.0f};
const glm::vec4 kGround{0.56f, 0.82f, 0.5f, 1.0f};
// The ground plane is 10 units wide before scaling; this covers every level with room to spare.
constexpr float kGroundScale = 200.0f;
// Where the camera anchor hangs behind and above the chain's root, and how it looks down.
constexpr glm::vec3 kAnchorPlace{0.0f, 7.5f, -8.5f};
constexpr float kAnchorPitch = 30.0f;
constexpr float kBodyDistance = 0.7f;
// Spots of the finish stage: rows of babies in front of its centre.
constexpr int kBabyPointRows = 4;
constexpr int kBabyPointColumns = 5;
constexpr float kBabyPointSpacing = 0.9f;
constexpr const char* kPauseMenu = "UI/PauseMenu";

GameObject* Child(Transform& parent, const char* name, const glm::vec3& localPosition = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

// One effect of the chain: a burst the object pool copies.
engine::ParticleBurst* AddEffect(Transform& parent, const char* name, const glm::vec4& color) {
    GameObject* effect = Child(parent, name);
    auto* burst = effect->AddComponent<engine::ParticleBurst>();
    burst->startColor = color;
    burst->count = 16;
    burst->duration = 0.6f;
    effect->SetActive(false);
    return burst;
}

// The chain: root, head, the leader baby wearing the default model, the camera anchor, the
// count above the head and the three pooled effects.
Character* BuildChain(Transform& parent, engine::Camera& camera) {
    GameObject* root = Child(parent, "Character");
    root->SetLayer(GameConstanst::Player);
    auto* chain = root->AddComponent<Character>();
    chain->bodyDistance = kBodyDistance;
    chain->mainCamera = &camera;

    GameObject* head = Child(*root->transform(), "Head");
    GameObject* leader = Child(*head->transform(), "Leader");
    auto* baby = leader->AddComponent<Baby>();
    if (const GameObject* model = engine::Resources::Load("DefaultModel"); model != nullptr) {
        leader->transform()->AdoptChild(engine::CloneTree(*model));
    }
    baby->Init();
    chain->head = head->transform();
    chain->body = baby;

    GameObject* anchor = Child(*root->transform(), "CameraAnchor", kAnchorPlace);
    anchor->transform()->SetLocalRotation(engine::Euler(kAnchorPitch, 0.0f, 0.0f));
    chain->flowCamera = anchor->transform();

    GameObject* count = Child(*head->transform(), "Amount", {0.0f, 1.7f, 0.0f});
    auto* text = count->AddComponent<engine::TextMesh>();
    text->characterSize = 0.05f;
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextMesh::Alignment::Center;
    chain->amountText = text;

    GameObject* effects = Child(*root->transform(), "Effects");
    chain->explodeFX =
        AddEffect(*effects->transform(), "Explode", {1.0f, 1.0f, 1.0f, 1.0f})->gameObject();
    chain->increaseAnimation =
        AddEffect(*effects->transform(), "Increase", {0.4f, 1.0f, 0.5f, 1.0f})->gameObject();
    chain->decreaseAnimation =
        AddEffect(*effects->transform(), "Decrease", {1.0f, 0.35f, 0.3f, 1.0f})->gameObject();
    return chain;
}

FinishStage* BuildFinishStage(Transform& parent) {
    GameObject* root = Child(parent, "FinishStage");
    auto* stage = root->AddComponent<FinishStage>();
    for (int row = 0; row < kBabyPointRows; ++row) {
        for (int column = 0; column < kBabyPointColumns; ++column) {
            const float x =
                (static_cast<float>(column) - (kBabyPointColumns - 1) * 0.5f) * kBabyPointSpacing;
            const float z = 2.0f + static_cast<float>(row) * kBabyPointSpacing;
            GameObject* point = Child(
                *root->transform(),
                ("BabyPoint " + std::to_string(stage->babyPoints.size())).c_str(), {x, 0.0f, z});
            stage->babyPoints.emplace_back(point->transform());
        }
    }
    GameObject* cameraObject = Child(*root->transform(), "FinishCamera", {0.0f, 4.0f, -7.0f});
    cameraObject->transform()->SetLocalRotation(engine::Euler(18.0f, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->depth = 1.0f;
    camera->backgroundColor = kSky;
    camera->SetEnabled(false);
    stage->finishCamera = camera;

    GameObject* label = Child(*root->transform(), "XText", {0.0f, 3.5f, 6.0f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->characterSize = 0.12f;
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextMesh::Alignment::Center;
    stage->xText = text;
    return stage;
}

engine::RectTransform* AddRect(Transform& parent, const char* name, const glm::vec2& anchor,
                               const glm::vec2& position, const glm::vec2& size) {
    GameObject* object = Child(parent, name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Image* AddImage(Transform& parent, const char* name, const glm::vec2& anchor,
                        const glm::vec2& position, const glm::vec2& size, const glm::vec4& color) {
    engine::RectTransform* rect = AddRect(parent, name, anchor, position, size);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The level's progress bar with its marker and level number, and the key panel.
void BuildHud(Transform& parent, Gameplay& gameplay) {
    GameObject* canvasObject = Child(parent, "Canvas");
    canvasObject->SetLayer(GameConstanst::UILayer);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>();
    Transform& canvas = *canvasObject->transform();

    engine::Image* bar = AddImage(canvas, "ProgressBar", {0.5f, 1.0f}, {0.0f, -170.0f},
                                  {Gameplay::kProgressBarLength, 26.0f}, {1.0f, 1.0f, 1.0f, 0.6f});
    engine::RectTransform* arrow =
        AddRect(*bar->transform(), "ProgressArrow", {0.0f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
    arrow->gameObject()->AddComponent<engine::Image>()->color = {1.0f, 0.75f, 0.1f, 1.0f};
    gameplay.progressArrow = arrow;

    engine::RectTransform* levelRect =
        AddRect(canvas, "LevelProgressText", {0.5f, 1.0f}, {0.0f, -110.0f}, {400.0f, 70.0f});
    auto* levelText = levelRect->gameObject()->AddComponent<engine::Text>();
    levelText->fontSize = 56;
    levelText->alignment = engine::TextAnchor::MiddleCenter;
    gameplay.levelProgressText = levelText;

    engine::RectTransform* panel =
        AddRect(canvas, "KeyGroup", {1.0f, 1.0f}, {-190.0f, -260.0f}, {300.0f, 100.0f});
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    AddImage(*panel->transform(), "Frame", {0.5f, 0.5f}, {}, {300.0f, 100.0f},
             {0.0f, 0.0f, 0.0f, 0.35f});
    for (int k = 1; k <= 3; ++k) {
        engine::Image* slot = AddImage(*panel->transform(), ("Slot " + std::to_string(k)).c_str(),
                                       {0.5f, 0.5f}, {static_cast<float>(k - 2) * 90.0f, 0.0f},
                                       {70.0f, 70.0f}, {1.0f, 1.0f, 1.0f, 0.25f});
        AddImage(*slot->transform(), "Key", {0.5f, 0.5f}, {}, {56.0f, 56.0f},
                 {1.0f, 0.8f, 0.2f, 1.0f})
            ->gameObject()
            ->SetActive(false);
    }
    gameplay.keyGroup = group;
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildGameplayScene() {
    auto scene = GameObject::CreateDetached("Scenes/Gameplay");
    Transform& roots = *scene->transform();

    auto* look = Child(roots, "RenderSettings")->AddComponent<engine::SceneRenderSettings>();
    look->settings.fog = true;
    look->settings.fogColor = kHaze;
    look->settings.fogStartDistance = GameConstanst::FogStartDistanceFar;
    look->settings.fogEndDistance = GameConstanst::FogEndDistanceFar;
    look->settings.ambientLight = {0.45f, 0.47f, 0.52f, 1.0f};

    // Far below the road, so the gaps between stretches still read as drops; the fog hides its
    // edges.
    AddShape(roots, "Ground", engine::PrimitiveType::Plane, kGround, {0.0f, -8.0f, 0.0f},
             glm::vec3(kGroundScale));

    GameObject* light = Child(roots, "Light");
    light->transform()->SetLocalRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    light->AddComponent<engine::DirectionalLight>()->intensity = 0.7f;

    GameObject* rig = Child(roots, "CameraRig");
    rig->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = rig->AddComponent<engine::Camera>();
    camera->backgroundColor = kSky;
    camera->farClipPlane = 300.0f;
    camera->cullingMask = ~(1 << GameConstanst::UILayer);
    auto* follow = rig->AddComponent<CameraController>();

    GameObject* controllerObject = Child(roots, "Gameplay");
    auto* gameplay = controllerObject->AddComponent<Gameplay>();
    gameplay->mainCamera = camera;
    gameplay->cameraController = follow;
    gameplay->character = BuildChain(roots, *camera);
    gameplay->finishStage = BuildFinishStage(roots);
    gameplay->flyElementGroup = Child(roots, "FlyElementGroup");
    GameObject* generator = Child(roots, "ElementAnalysis");
    generator->AddComponent<ElementAnalysis>();
    gameplay->elementAnalysis = generator;
    BuildHud(roots, *gameplay);
    // The pause menu belongs to the screens; a level built without them has none.
    if (engine::Resources::Exists(kPauseMenu)) {
        if (const GameObject* menu = engine::Resources::Load(kPauseMenu); menu != nullptr) {
            roots.AdoptChild(engine::CloneTree(*menu))->SetActive(true);
        }
    }
    return scene;
}
