#include "game/track/TrackPrefabs.h"

#include <array>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/Shapes.h"
#include "game/track/AirLine.h"
#include "game/track/EnvironmentPart.h"
#include "game/track/FinishLine.h"
#include "game/track/FinishLinePlus.h"
#include "game/track/GroupPath.h"

namespace {

constexpr glm::vec4 kRoadSurface{0.6f, 0.6f, 0.68f, 1.0f};
constexpr glm::vec4 kRoadSide{0.45f, 0.42f, 0.58f, 1.0f};
constexpr glm::vec4 kRoadUnused{1.0f, 1.0f, 1.0f, 1.0f};

// The balloon colours of a finish line, used in turn.
constexpr std::array<glm::vec4, 4> kBalloonColors{{
    {0.95f, 0.30f, 0.40f, 1.0f},
    {1.00f, 0.75f, 0.20f, 1.0f},
    {0.30f, 0.75f, 0.95f, 1.0f},
    {0.55f, 0.85f, 0.35f, 1.0f},
}};

// Distance of the decoration shapes from the road's centre line, on either side.
constexpr float kDecorSide = 9.0f;

// A finish part of kind T with the balloon palette.
template <class T>
std::unique_ptr<engine::GameObject> BuildFinish(const char* name) {
    auto root = engine::GameObject::CreateDetached(name);
    auto* finish = root->AddComponent<T>();
    finish->colors.assign(kBalloonColors.begin(), kBalloonColors.end());
    finish->textColors.assign(kBalloonColors.begin(), kBalloonColors.end());
    return root;
}

// One shape of `kind` on each side of the road, under a theme's object.
void AddPair(engine::Transform& theme, const std::string& name, engine::PrimitiveType kind,
             const glm::vec4& color, float height, const glm::vec3& scale) {
    AddShape(theme, name + " Left", kind, color, {-kDecorSide, height, 0.0f}, scale);
    AddShape(theme, name + " Right", kind, color, {kDecorSide, height, 0.0f}, scale);
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildRoad() {
    auto root = engine::GameObject::CreateDetached("Road");
    root->AddComponent<engine::MeshFilter>();
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {
        std::make_shared<engine::Material>("Road Surface", kRoadSurface),
        std::make_shared<engine::Material>("Road Side", kRoadSide),
        std::make_shared<engine::Material>("Road Unused", kRoadUnused),
    };
    root->AddComponent<RoadCreator::GroupPath>();
    return root;
}

std::unique_ptr<engine::GameObject> BuildAirLine() {
    auto root = engine::GameObject::CreateDetached("AirLine");
    root->AddComponent<AirLine>();
    return root;
}

std::unique_ptr<engine::GameObject> BuildFinishLine() {
    return BuildFinish<FinishLine>("FinishLine");
}

std::unique_ptr<engine::GameObject> BuildFinishLinePlus() {
    return BuildFinish<FinishLinePlus>("FinishLinePlus");
}

std::unique_ptr<engine::GameObject> BuildDecor() {
    auto root = engine::GameObject::CreateDetached("Decor");
    engine::Transform& decor = *root->transform();
    auto* part = root->AddComponent<EnvironmentPart>();

    engine::GameObject* blueCity = engine::GameObject::Create("BlueCity", &decor);
    AddPair(*blueCity->transform(), "Tower", engine::PrimitiveType::Cube,
            {0.25f, 0.45f, 0.85f, 1.0f}, 4.0f, {3.0f, 8.0f, 3.0f});
    engine::GameObject* purpleCity = engine::GameObject::Create("PurpleCity", &decor);
    AddPair(*purpleCity->transform(), "Tower", engine::PrimitiveType::Cube,
            {0.55f, 0.30f, 0.80f, 1.0f}, 5.0f, {3.0f, 10.0f, 3.0f});
    engine::GameObject* abstract = engine::GameObject::Create("Abstract", &decor);
    AddPair(*abstract->transform(), "Ball", engine::PrimitiveType::Sphere,
            {0.95f, 0.55f, 0.35f, 1.0f}, 2.0f, glm::vec3(3.0f));
    engine::GameObject* coneAbstract = engine::GameObject::Create("ConeAbstract", &decor);
    AddPair(*coneAbstract->transform(), "Cone", engine::PrimitiveType::Cone,
            {0.35f, 0.80f, 0.65f, 1.0f}, 2.5f, {3.0f, 5.0f, 3.0f});
    engine::GameObject* water = engine::GameObject::Create("Water", &decor);
    AddShape(*water->transform(), "Water", engine::PrimitiveType::Plane,
             {0.20f, 0.55f, 0.85f, 0.8f}, {0.0f, -1.0f, 0.0f}, {4.0f, 1.0f, 2.0f});

    part->themes = {blueCity, purpleCity, abstract, coneAbstract, water};
    return root;
}
