/*
 * Fills the current world with one of two fixed views for the frame-time benchmark: a busy level,
 * or a plain grid of cubes to measure it against. Both builders start with the same camera, sun
 * and fog, so their figures differ by content alone. Positions, materials and skins follow from
 * loop indices, with no random numbers, so runs draw the same scene. No function is given a world,
 * so one must exist before a builder runs, and a second call in that world would add everything
 * again, camera included.
 */
#include "LevelScene.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chain/BabyModels.h"
#include "game/core/PlayerSkin.h"

namespace render_bench {
namespace {

using engine::GameObject;
using engine::PrimitiveType;

// The crowd's ten by ten layout and the "100" on its label are written out separately in
// BuildLevelScene, so a new count has to be carried there by hand.
constexpr int kBabies = 100;
constexpr int kCubes = 2000;
constexpr int kElements = 300;
constexpr float kRoadLength = 400.0f;
constexpr float kRoadWidth = 8.0f;

const glm::vec4 kSky{0.42f, 0.72f, 1.0f, 1.0f};
const glm::vec4 kFog{0.80f, 0.90f, 1.0f, 1.0f};

// One shared material per colour, as content made in code shares them.
std::shared_ptr<engine::Material> Paint(const char* name, const glm::vec4& color) {
    // Each call makes a new material, even for a name and colour used before. Sharing comes from
    // the callers, who keep the result and pass it to many shapes.
    return std::make_shared<engine::Material>(name, color);
}

// Position and scale are local to `parent`; a null parent makes a root object, where they are
// world values. The material pointer is taken by value, so a caller can pass the same one again.
GameObject* AddShape(engine::Transform* parent, const char* name, PrimitiveType type,
                     std::shared_ptr<engine::Material> material, const glm::vec3& position,
                     const glm::vec3& scale) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = engine::PrimitiveMesh(type);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

// A baby of the game: the model of `skin` on a running rig, at `position`.
void AddBaby(const glm::vec3& position, PlayerSkin skin) {
    // The built model is only a template, destroyed on return; the instantiated copy is what stays
    // in the world.
    const std::unique_ptr<GameObject> model = BuildBabyModel(skin);
    GameObject* baby = engine::Instantiate(*model, position, engine::kIdentityRotation);
    baby->transform()->SetLocalScale(glm::vec3(1.4f));
    baby->GetComponent<engine::Animator>()->SetTrigger("Running");
}

// The head-up display: the level's name and its progress bar at the top of the screen.
void AddHud() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    // 0.5 weighs width and height equally, as the same canvas is laid out for both 1280x720 and
    // 540x960.
    canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
    const auto place = [canvas](const char* name, const glm::vec2& position,
                                const glm::vec2& size) {
        GameObject* element = GameObject::Create(name, canvas->transform());
        auto* rect = element->AddComponent<engine::RectTransform>();
        // With both anchors on the top centre, the offsets count down from the top edge and
        // sizeDelta is the element's full size.
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return element;
    };
    place("Track", {0.0f, -170.0f}, {640.0f, 36.0f})->AddComponent<engine::Image>()->color = {
        1.0f, 1.0f, 1.0f, 0.6f};
    auto* fill = place("Fill", {0.0f, -170.0f}, {640.0f, 36.0f})->AddComponent<engine::Image>();
    fill->color = {1.0f, 0.75f, 0.2f, 1.0f};
    fill->SetFillAmount(0.35f);
    auto* title = place("Title", {0.0f, -90.0f}, {800.0f, 100.0f})->AddComponent<engine::Text>();
    title->text = "LEVEL 7";
    title->fontSize = 72;
    title->alignment = engine::TextAnchor::MiddleCenter;
}

void AddCameraAndSun() {
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0.0f, 9.0f, -12.0f});
    // Looking 28 degrees down from a height of 9, the centre of the view meets the ground about
    // 16.9 ahead, near z = 4.9, inside the crowd.
    camera->transform()->SetRotation(engine::Euler(28.0f, 0.0f, 0.0f));
    camera->backgroundColor = kSky;
    camera->farClipPlane = 300.0f;

    auto* sun = GameObject::Create("Sun")->AddComponent<engine::DirectionalLight>();
    sun->transform()->SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    sun->color = {1.0f, 0.97f, 0.9f, 1.0f};
    sun->intensity = 0.75f;
    engine::RenderSettings::SetAmbientLight({0.5f, 0.52f, 0.58f, 1.0f});
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor(kFog);
    engine::RenderSettings::SetFogStartDistance(40.0f);
    // Fog is complete at 160, well before the far plane at 300, so distant shapes have faded out
    // before they are clipped.
    engine::RenderSettings::SetFogEndDistance(160.0f);
}

}  // namespace

void BuildLevelScene() {
    AddCameraAndSun();

    // The plane is 10 units wide at scale 1, hence the divisions. The road runs from z = -20,
    // behind the camera, to z = 380.
    AddShape(nullptr, "Road", PrimitiveType::Plane, Paint("Road", {0.62f, 0.64f, 0.70f, 1.0f}),
             {0.0f, 0.0f, kRoadLength * 0.5f - 20.0f},
             {kRoadWidth / 10.0f, 1.0f, kRoadLength / 10.0f});
    const auto grass = Paint("Grass", {0.55f, 0.85f, 0.45f, 1.0f});
    for (const float side : {-1.0f, 1.0f}) {
        // Each strip is 60 wide and centred 34 from the middle, so its inner edge meets the road's
        // edge at x = 4 or -4. It lies 0.05 lower than the road.
        AddShape(nullptr, "Grass", PrimitiveType::Plane, grass,
                 {side * (kRoadWidth * 0.5f + 30.0f), -0.05f, kRoadLength * 0.5f - 20.0f},
                 {6.0f, 1.0f, kRoadLength / 10.0f});
    }

    constexpr std::array<PlayerSkin, 3> kSkins = {PlayerSkin::Default, PlayerSkin::Boxer,
                                                  PlayerSkin::Cyclist};
    for (int i = 0; i < kBabies; ++i) {
        // A crowd ten across and ten deep, staggered.
        const float column = static_cast<float>(i % 10) - 4.5f + (i / 10 % 2 == 0 ? 0.0f : 0.3f);
        // Baby 13 is in column 3 of row 1: (3 - 4.5 + 0.3) * 0.7 gives x = -0.84, and z = 2.9. The
        // last row stands at z = 10.1, short of the first element at 14.
        const float row = static_cast<float>(i / 10);
        AddBaby({column * 0.7f, 0.0f, 2.0f + row * 0.9f},
                kSkins[static_cast<std::size_t>(i) % kSkins.size()]);
    }

    GameObject* count = GameObject::Create("Count");
    count->transform()->SetPosition({0.0f, 4.2f, 4.0f});
    auto* label = count->AddComponent<engine::TextMesh>();
    label->text = "100";
    label->characterSize = 0.12f;
    label->anchor = engine::TextAnchor::MiddleCenter;
    label->alignment = engine::TextMesh::Alignment::Center;
    AddHud();

    const std::array<std::pair<PrimitiveType, std::shared_ptr<engine::Material>>, 3> kinds = {{
        {PrimitiveType::Cube, Paint("Wall", {1.0f, 0.45f, 0.35f, 1.0f})},
        {PrimitiveType::Cylinder, Paint("Pillar", {0.6f, 0.45f, 1.0f, 1.0f})},
        {PrimitiveType::Sphere, Paint("Gem", {0.3f, 0.9f, 0.8f, 1.0f})},
    }};
    for (int i = 0; i < kElements; ++i) {
        const auto& [type, material] = kinds[static_cast<std::size_t>(i) % kinds.size()];
        // i * 7 % 5 runs 0, 2, 4, 1, 3, so neighbours land in different lanes, at x = -3, 0, 3,
        // -1.5, 1.5, all on the road.
        const float lane = static_cast<float>(i * 7 % 5) - 2.0f;
        // Elements stand 360 / 300 = 1.2 apart, the last at z = 372.8, just before the road ends.
        const float along = 14.0f + static_cast<float>(i) * (kRoadLength - 40.0f) / kElements;
        const glm::vec3 scale =
            type == PrimitiveType::Cylinder ? glm::vec3(0.6f, 0.6f, 0.6f) : glm::vec3(0.9f);
        AddShape(nullptr, "Element", type, material, {lane * 1.5f, scale.y * 0.6f, along}, scale);
    }
}

void BuildCubesScene() {
    AddCameraAndSun();
    // Made once, outside the loop: the benchmark's yardstick is instanced cubes, and a Paint call
    // for each would give every cube a material of its own.
    const auto paint = Paint("Cube", {1.0f, 0.45f, 0.35f, 1.0f});
    for (int i = 0; i < kCubes; ++i) {
        // Forty across and fifty deep, filling the view the chain and the road fill.
        const float column = static_cast<float>(i % 40) - 19.5f;
        // Rows run from z = 2 to 60.8 and columns from x = -9.75 to 9.75. The 40 here and in the
        // column fixes the width, so a larger kCubes only adds rows farther away.
        const float row = static_cast<float>(i / 40);
        AddShape(nullptr, "Cube", PrimitiveType::Cube, paint,
                 {column * 0.5f, 0.3f, 2.0f + row * 1.2f}, glm::vec3(0.4f));
    }
}

}  // namespace render_bench
