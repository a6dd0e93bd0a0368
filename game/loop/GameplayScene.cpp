#include "game/loop/GameplayScene.h"

#include <array>
#include <cstddef>
#include <fmt/format.h>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffect.h"
#include "game/chain/Baby.h"
#include "game/chain/Character.h"
#include "game/core/GameConstanst.h"
#include "game/core/Shapes.h"
#include "game/elements/ElementAnalysis.h"
#include "game/look/ScreenFraming.h"
#include "game/loop/CameraController.h"
#include "game/loop/CounterPop.h"
#include "game/loop/FinishStage.h"
#include "game/loop/Gameplay.h"
#include "game/loop/HudLayout.h"
#include "game/loop/ProgressFill.h"
#include "game/loop/ThemeSky.h"
#include "game/track/ThemeLook.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The first theme's colours until the level's theme is known.
const ThemeLook& kFirstLook = LookOf(EnvironmentTheme::BlueCity);
// The ground plane is 10 units wide before scaling; this covers every level with room to spare.
constexpr float kGroundScale = 200.0f;
// How far below the road the ground lies: deep enough that a gap between stretches reads as a
// drop, and where the decorations stand.
constexpr float kGroundDepth = 12.0f;
// Where the camera anchor hangs behind and above the chain's root, how it looks down along the
// road and how wide the camera sees: the whole road in view with the chain in the lower third.
// A portrait phone screen sees it from high and wide; a landscape window from closer and
// narrower, so that the road fills more of its width.
constexpr glm::vec3 kAnchorPlace{0.0f, 10.5f, -10.0f};
constexpr float kAnchorPitch = 33.0f;
constexpr float kFieldOfView = 62.0f;
constexpr glm::vec3 kLandscapeAnchorPlace{0.0f, 7.0f, -10.0f};
constexpr float kLandscapeAnchorPitch = 27.0f;
constexpr float kLandscapeFieldOfView = 44.0f;
constexpr float kBodyDistance = 0.7f;
// Spots of the finish stage: rows of babies behind the leader, who lands on the stage's
// centre, the nearest rows first. The finale's camera sees the leader in front of the crowd,
// and a chain of up to 35 followers stands on the stage rather than in a line behind it.
constexpr int kBabyPointRows = 5;
constexpr int kBabyPointColumns = 7;
constexpr float kBabyPointSpacing = 0.9f;
constexpr float kFirstBabyRow = -1.0f;
// The stage's podium: its radius, and its height (its top is the stage's floor).
constexpr float kPodiumRadius = 6.5f;
constexpr float kPodiumHeight = 1.2f;
constexpr glm::vec4 kGold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec4 kOutlineColor{0.1f, 0.08f, 0.2f, 0.9f};

// A dark outline around a text, so that it reads over any sky.
void AddOutline(GameObject& text, float distance) {
    auto* outline = text.AddComponent<engine::Outline>();
    outline->effectColor = kOutlineColor;
    outline->effectDistance = {distance, distance};
}
constexpr const char* kPauseMenu = "UI/PauseMenu";

GameObject* Child(Transform& parent, const char* name, const glm::vec3& localPosition = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

// One effect of the chain: a burst the object pool copies.
engine::ParticleBurst* AddEffect(Transform& parent, const char* name, const glm::vec4& color) {
    GameObject* effect = Child(parent, name);
    effect->transform()->SetLocalScale(glm::vec3(1.6f));
    auto* burst = effect->AddComponent<engine::ParticleBurst>();
    burst->startColor = color;
    burst->count = 24;
    burst->duration = 0.7f;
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
    auto* framing = anchor->AddComponent<ScreenFraming>();
    framing->portraitPlace = kAnchorPlace;
    framing->portraitPitch = kAnchorPitch;
    framing->portraitFieldOfView = kFieldOfView;
    framing->landscapePlace = kLandscapeAnchorPlace;
    framing->landscapePitch = kLandscapeAnchorPitch;
    framing->landscapeFieldOfView = kLandscapeFieldOfView;
    framing->camera = &camera;

    // The count floats above the head, tipped back to face the camera looking down on it.
    GameObject* count = Child(*head->transform(), "Amount", {0.0f, 2.1f, 0.0f});
    count->transform()->SetLocalRotation(engine::Euler(kAnchorPitch, 0.0f, 0.0f));
    auto* text = count->AddComponent<engine::TextMesh>();
    text->characterSize = 0.085f;
    text->fontSize = 16;
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextMesh::Alignment::Center;
    AddOutline(*count, 1.2f);
    count->AddComponent<CounterPop>();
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

// Confetti of one colour shot up from a spot of the stage when the stage shows.
void AddConfetti(Transform& stage, const char* name, const glm::vec3& place,
                 const glm::vec4& color) {
    GameObject* cannon = Child(stage, name, place);
    cannon->transform()->SetLocalScale(glm::vec3(3.0f));
    auto* burst = cannon->AddComponent<engine::ParticleBurst>();
    burst->startColor = color;
    burst->count = 36;
    burst->duration = 2.2f;
}

// The finish stage: a gold podium under the babies' spots with a white top and a ring of
// lights, confetti around it, the big multiplier behind the babies and the camera in front
// of the leader, looking back at the faces.
FinishStage* BuildFinishStage(Transform& parent) {
    GameObject* root = Child(parent, "FinishStage");
    auto* stage = root->AddComponent<FinishStage>();
    Transform& frame = *root->transform();
    constexpr float kPodiumCentre = 0.5f;
    AddShape(frame, "Podium", engine::PrimitiveType::Cylinder, kGold,
             {0.0f, -kPodiumHeight * 0.5f - 0.4f, kPodiumCentre},
             {kPodiumRadius * 2.0f + 1.2f, kPodiumHeight * 0.5f, kPodiumRadius * 2.0f + 1.2f});
    AddShape(frame, "Podium Top", engine::PrimitiveType::Cylinder, {1.0f, 0.62f, 0.72f, 1.0f},
             {0.0f, -0.2f, kPodiumCentre}, {kPodiumRadius * 2.0f, 0.2f, kPodiumRadius * 2.0f});
    AddShape(frame, "Podium Base", engine::PrimitiveType::Cylinder, {0.85f, 0.35f, 0.55f, 1.0f},
             {0.0f, -kGroundDepth * 0.5f - 1.0f, kPodiumCentre},
             {kPodiumRadius * 2.0f + 3.0f, kGroundDepth * 0.5f, kPodiumRadius * 2.0f + 3.0f});
    for (int row = 0; row < kBabyPointRows; ++row) {
        for (int column = 0; column < kBabyPointColumns; ++column) {
            const float x =
                (static_cast<float>(column) - (kBabyPointColumns - 1) * 0.5f) * kBabyPointSpacing;
            const float z = kFirstBabyRow - static_cast<float>(row) * kBabyPointSpacing;
            GameObject* point = Child(
                frame, fmt::format("BabyPoint {}", stage->babyPoints.size()).c_str(), {x, 0.0f, z});
            stage->babyPoints.emplace_back(point->transform());
        }
    }
    const std::array<glm::vec4, 4> confetti{{{1.0f, 0.3f, 0.45f, 1.0f},
                                             {1.0f, 0.85f, 0.2f, 1.0f},
                                             {0.3f, 0.85f, 1.0f, 1.0f},
                                             {0.5f, 1.0f, 0.4f, 1.0f}}};
    for (std::size_t k = 0; k < confetti.size(); ++k) {
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        const float depth = k < 2 ? -2.0f : 3.0f;
        AddConfetti(frame, "Confetti", {side * (kPodiumRadius - 0.5f), 0.2f, depth}, confetti[k]);
    }

    GameObject* cameraObject = Child(frame, "FinishCamera", {0.0f, 3.4f, 9.0f});
    cameraObject->transform()->SetLocalRotation(engine::Euler(14.0f, 180.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->depth = 1.0f;
    camera->fieldOfView = kFieldOfView;
    camera->backgroundColor = kFirstLook.sky;
    camera->farClipPlane = 300.0f;
    camera->cullingMask = ~(1 << GameConstanst::UILayer);
    camera->SetEnabled(false);
    stage->finishCamera = camera;

    // Behind the babies, facing the finish camera.
    constexpr float kBehindLastRow =
        kFirstBabyRow - static_cast<float>(kBabyPointRows) * kBabyPointSpacing;
    GameObject* label = Child(frame, "XText", {0.0f, 3.6f, kBehindLastRow});
    label->transform()->SetLocalRotation(engine::Euler(-10.0f, 180.0f, 0.0f));
    auto* text = label->AddComponent<engine::TextMesh>();
    text->characterSize = 0.12f;
    text->fontSize = 16;
    text->color = kGold;
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextMesh::Alignment::Center;
    AddOutline(*label, 0.9f);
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

// Where the level number and the progress bar sit below the top centre on a portrait screen,
// and the room the number takes beside the bar in a landscape window.
constexpr glm::vec2 kLevelNumberUpright{0.0f, -110.0f};
constexpr glm::vec2 kProgressBarUpright{0.0f, -170.0f};
constexpr float kLevelNumberBesideBar = 140.0f;

// The level's progress bar with its marker and level number, and the key panel.
void BuildHud(Transform& parent, Gameplay& gameplay) {
    GameObject* canvasObject = Child(parent, "Canvas");
    canvasObject->SetLayer(GameConstanst::UILayer);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>();
    Transform& canvas = *canvasObject->transform();

    // The bar: a dark frame, its track, the fill that follows the marker, and the marker.
    engine::Image* bar =
        AddImage(canvas, "ProgressBar", {0.5f, 1.0f}, kProgressBarUpright,
                 {Gameplay::kProgressBarLength, 30.0f}, {0.1f, 0.08f, 0.2f, 0.55f});
    AddImage(*bar->transform(), "Track", {0.5f, 0.5f}, {},
             {Gameplay::kProgressBarLength - 8.0f, 20.0f}, {1.0f, 1.0f, 1.0f, 0.75f});
    engine::Image* fill = AddImage(*bar->transform(), "Fill", {0.0f, 0.5f}, {0.0f, 0.0f},
                                   {0.0f, 20.0f}, {0.3f, 0.85f, 0.4f, 1.0f});
    auto* fillRect = fill->GetComponent<engine::RectTransform>();
    fillRect->pivot = {0.0f, 0.5f};
    engine::RectTransform* arrow =
        AddRect(*bar->transform(), "ProgressArrow", {0.0f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
    arrow->gameObject()->AddComponent<engine::Image>()->color = {1.0f, 0.75f, 0.1f, 1.0f};
    AddImage(*arrow->transform(), "Dot", {0.5f, 0.5f}, {}, {22.0f, 22.0f},
             {1.0f, 1.0f, 1.0f, 1.0f});
    fill->gameObject()->AddComponent<ProgressFill>()->marker = arrow;
    gameplay.progressArrow = arrow;

    engine::RectTransform* levelRect =
        AddRect(canvas, "LevelProgressText", {0.5f, 1.0f}, kLevelNumberUpright, {400.0f, 70.0f});
    auto* levelText = levelRect->gameObject()->AddComponent<engine::Text>();
    levelText->fontSize = 60;
    levelText->fontStyle = engine::FontStyle::Bold;
    levelText->alignment = engine::TextAnchor::MiddleCenter;
    AddOutline(*levelRect->gameObject(), 3.0f);
    gameplay.levelProgressText = levelText;

    auto* layout = canvasObject->AddComponent<HudLayout>();
    layout->levelNumber = levelRect;
    layout->progressBar = bar->GetComponent<engine::RectTransform>();
    layout->portraitLevelNumber = kLevelNumberUpright;
    layout->portraitProgressBar = kProgressBarUpright;
    // One row, the number left of the bar, the pair centred on the screen.
    layout->landscapeProgressBar = {kLevelNumberBesideBar / 2.0f, -65.0f};
    layout->landscapeLevelNumber = {layout->landscapeProgressBar.x -
                                        Gameplay::kProgressBarLength / 2.0f -
                                        kLevelNumberBesideBar / 2.0f,
                                    -65.0f};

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
    look->settings.fogColor = kFirstLook.haze;
    look->settings.fogStartDistance = GameConstanst::FogStartDistanceFar;
    look->settings.fogEndDistance = GameConstanst::FogEndDistanceFar;
    look->settings.ambientLight = kFirstLook.ambient;

    // Far below the road, so the gaps between stretches read as drops; the fog hides its edges.
    GameObject* ground = AddShape(roots, "Ground", engine::PrimitiveType::Plane, kFirstLook.ground,
                                  {0.0f, -kGroundDepth, 0.0f}, glm::vec3(kGroundScale));

    GameObject* light = Child(roots, "Light");
    light->transform()->SetLocalRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    light->AddComponent<engine::DirectionalLight>()->intensity = 0.7f;

    GameObject* rig = Child(roots, "CameraRig");
    rig->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = rig->AddComponent<engine::Camera>();
    camera->backgroundColor = kFirstLook.sky;
    camera->fieldOfView = kFieldOfView;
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
    auto* sky = look->gameObject()->AddComponent<ThemeSky>();
    sky->cameras = {camera, gameplay->finishStage->finishCamera};
    sky->ground = ground->GetComponent<engine::MeshRenderer>();
    sky->stageCamera = gameplay->finishStage->finishCamera;
    // The pause menu belongs to the screens; a level built without them has none.
    if (engine::Resources::Exists(kPauseMenu)) {
        if (const GameObject* menu = engine::Resources::Load(kPauseMenu); menu != nullptr) {
            roots.AdoptChild(engine::CloneTree(*menu))->SetActive(true);
        }
    }
    return scene;
}
