/*
 * Builds the track's prefabs in code. Each public builder makes a detached root object, adds its
 * components and returns the sole owning pointer, while the raw pointers used on the way stay
 * owned by the object tree. The decoration is the large one: small helpers turn a sideways offset
 * and a top height into towers, pines, pillars and posts, grouped under one child per theme.
 * Heights are measured from the road at 0, with the ground 12 units below.
 */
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
#include "game/track/RoadDressing.h"

namespace {

// The colours a road's materials are created with, before anything repaints them.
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

// Distance of the decorations from the road's centre line, on either side, and how far below
// the road the ground lies: every decoration stands on the ground.
constexpr float kDecorSide = 9.5f;
constexpr float kGroundBelow = 12.0f;

// A finish part of kind T with the balloon palette.
template <class T>
std::unique_ptr<engine::GameObject> BuildFinish(const char* name) {
    // T must have `colors` and `textColors` containers that can be assigned from a range. Both
    // receive the same four colours in the same order.
    auto root = engine::GameObject::CreateDetached(name);
    auto* finish = root->AddComponent<T>();
    finish->colors.assign(kBalloonColors.begin(), kBalloonColors.end());
    finish->textColors.assign(kBalloonColors.begin(), kBalloonColors.end());
    return root;
}

// A box standing on the ground at sideways offset `x`, rising to `top` (road height is 0).
void AddColumn(engine::Transform& theme, const std::string& name, engine::PrimitiveType kind,
               const glm::vec4& color, float x, float top, float width) {
    // The shape spans from the ground to `top`, so its centre lies half its height below `top`.
    // For a top of 9 the height is 21 and the centre -1.5, which reaches from -12 up to 9.
    const float height = top + kGroundBelow;
    // A cube is one unit tall at scale 1, while the other kind used here, the cylinder, is treated
    // as two units tall and needs half the scale. A height of 11 gives a cube scale of 11 but a
    // cylinder scale of 5.5.
    const float scaleY = kind == engine::PrimitiveType::Cube ? height : height * 0.5f;
    AddShape(theme, name, kind, color, {x, top - height * 0.5f, 0.0f}, {width, scaleY, width});
}

// A glass tower: its shaft, light window bands and a roof.
void AddTower(engine::Transform& theme, const std::string& name, float x, float top,
              const glm::vec4& wall, const glm::vec4& windows, const glm::vec4& roof) {
    constexpr float kWidth = 4.0f;
    AddColumn(theme, name, engine::PrimitiveType::Cube, wall, x, top, kWidth);
    // Bands start 2 below the top and repeat every 2.5 down to just above -2, since the shaft
    // continues far below the road. A top of 9 gives bands at 7, 4.5, 2 and -0.5; a top of 5 gives
    // only 3 and 0.5, because -2 itself fails the test. The extra 0.1 of width lets each band
    // stand 0.05 proud of the wall, so the two surfaces don't coincide and flicker.
    for (float y = top - 2.0f; y > -2.0f; y -= 2.5f) {
        AddShape(theme, name + " Windows", engine::PrimitiveType::Cube, windows, {x, y, 0.0f},
                 {kWidth + 0.1f, 0.7f, kWidth + 0.1f});
    }
    // The roof is 0.6 thick and centred 0.3 above the shaft, so its underside rests exactly on
    // `top`. It overhangs the wall by 0.2 on each side.
    AddShape(theme, name + " Roof", engine::PrimitiveType::Cube, roof, {x, top + 0.3f, 0.0f},
             {kWidth + 0.4f, 0.6f, kWidth + 0.4f});
}

// A pine of stacked cones on a trunk.
void AddPine(engine::Transform& theme, const std::string& name, float x, float top,
             const glm::vec4& needles) {
    // The trunk stops 6 below the pine's top, one unit under the centre of the lowest cone.
    AddColumn(theme, name + " Trunk", engine::PrimitiveType::Cylinder, {0.45f, 0.3f, 0.2f, 1.0f}, x,
              top - 6.0f, 0.8f);
    // Each tier is narrower, higher and slightly brighter than the one beneath. For a top of 5 the
    // centres are at 0, 1.8 and 3.6, the widths 4.2, 3.1 and 2.0, and the brightness factors 1,
    // 1.08 and 1.16. The factor's fourth component is 1, which leaves alpha unchanged.
    for (int tier = 0; tier < 3; ++tier) {
        const float size = 4.2f - static_cast<float>(tier) * 1.1f;
        AddShape(theme, name + " Needles", engine::PrimitiveType::Cone,
                 needles * glm::vec4(glm::vec3(1.0f + 0.08f * static_cast<float>(tier)), 1.0f),
                 {x, top - 5.0f + static_cast<float>(tier) * 1.8f, 0.0f}, {size, 3.0f, size});
    }
}

// A big ball resting on a pillar with a ring around the pillar's top.
void AddBallPillar(engine::Transform& theme, const std::string& name, float x, float top,
                   const glm::vec4& ball, const glm::vec4& pillar) {
    // `top` is the highest point of the ball, and the other parts are placed from it by multiples
    // of the radius. With a top of 6 the ball is centred at 4.2 and its lowest point is 2.4. The
    // pillar ends at 3.12, inside the ball, so no gap shows where they meet; the ring sits at
    // 2.94.
    const float radius = 1.8f;
    AddColumn(theme, name + " Pillar", engine::PrimitiveType::Cylinder, pillar, x,
              top - radius * 1.6f, 1.4f);
    AddShape(theme, name + " Ring", engine::PrimitiveType::Cylinder, ball * 0.8f,
             {x, top - radius * 1.7f, 0.0f}, {2.6f, 0.15f, 2.6f});
    AddShape(theme, name, engine::PrimitiveType::Sphere, ball, {x, top - radius, 0.0f},
             glm::vec3(radius * 2.0f));
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildRoad() {
    auto root = engine::GameObject::CreateDetached("Road");
    root->AddComponent<engine::MeshFilter>();
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    // A material's position in this list is the sub-mesh it paints, so the order must stay
    // surface, side, unused. Each call creates new materials, so roads built by separate calls
    // don't share them.
    renderer->sharedMaterials = {
        std::make_shared<engine::Material>("Road Surface", kRoadSurface),
        std::make_shared<engine::Material>("Road Side", kRoadSide),
        std::make_shared<engine::Material>("Road Unused", kRoadUnused),
    };
    // The path and its dressing sit on the same object, as the dressing follows this road's
    // samples.
    root->AddComponent<RoadCreator::GroupPath>();
    root->AddComponent<RoadDressing>();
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

// The root and the component that knows the themes come first, then one child per theme with its
// shapes, and the list of children last. A new theme needs both a child and an entry in that list.
std::unique_ptr<engine::GameObject> BuildDecor() {
    auto root = engine::GameObject::CreateDetached("Decor");
    engine::Transform& decor = *root->transform();
    auto* part = root->AddComponent<EnvironmentPart>();
    const auto theme = [&decor](const char* name) {
        return engine::GameObject::Create(name, &decor);
    };

    engine::GameObject* blueCity = theme("BlueCity");
    // Towers stand one unit further out than other decorations because they are 4 wide: centred at
    // 10.5, the near wall is 8.5 from the road's centre line.
    AddTower(*blueCity->transform(), "Tower Left", -kDecorSide - 1.0f, 9.0f,
             {0.2f, 0.38f, 0.78f, 1.0f}, {0.7f, 0.88f, 1.0f, 1.0f}, {0.14f, 0.22f, 0.45f, 1.0f});
    AddTower(*blueCity->transform(), "Tower Right", kDecorSide + 1.0f, 5.0f,
             {0.28f, 0.5f, 0.9f, 1.0f}, {0.8f, 0.92f, 1.0f, 1.0f}, {0.16f, 0.26f, 0.5f, 1.0f});
    engine::GameObject* purpleCity = theme("PurpleCity");
    AddTower(*purpleCity->transform(), "Tower Left", -kDecorSide - 1.0f, 6.0f,
             {0.42f, 0.24f, 0.66f, 1.0f}, {1.0f, 0.45f, 0.85f, 1.0f}, {0.25f, 0.12f, 0.4f, 1.0f});
    AddTower(*purpleCity->transform(), "Tower Right", kDecorSide + 1.0f, 10.0f,
             {0.5f, 0.3f, 0.75f, 1.0f}, {0.45f, 0.95f, 1.0f, 1.0f}, {0.28f, 0.14f, 0.45f, 1.0f});
    // Shares the right tower's x and stands above its roof, which ends at 10.6. If that tower
    // moves or changes height, these numbers must follow.
    AddShape(*purpleCity->transform(), "Spire", engine::PrimitiveType::Cone,
             {1.0f, 0.45f, 0.85f, 1.0f}, {kDecorSide + 1.0f, 12.0f, 0.0f}, {1.2f, 3.0f, 1.2f});
    engine::GameObject* abstract = theme("Abstract");
    AddBallPillar(*abstract->transform(), "Ball Left", -kDecorSide, 6.0f, {0.98f, 0.5f, 0.3f, 1.0f},
                  {0.98f, 0.86f, 0.6f, 1.0f});
    AddBallPillar(*abstract->transform(), "Ball Right", kDecorSide, 3.5f, {0.55f, 0.4f, 0.9f, 1.0f},
                  {0.98f, 0.86f, 0.6f, 1.0f});
    engine::GameObject* coneAbstract = theme("ConeAbstract");
    AddPine(*coneAbstract->transform(), "Pine Left", -kDecorSide, 5.0f, {0.2f, 0.6f, 0.38f, 1.0f});
    AddPine(*coneAbstract->transform(), "Pine Right", kDecorSide, 3.0f,
            {0.25f, 0.68f, 0.42f, 1.0f});
    engine::GameObject* water = theme("Water");
    // The posts stand nearer than the other decorations, at 6.5 on either side, and end 0.5 below
    // road height. Each is 11.5 tall, centred at -6.25.
    for (const float side : {-1.0f, 1.0f}) {
        AddColumn(*water->transform(), side < 0.0f ? "Post Left" : "Post Right",
                  engine::PrimitiveType::Cylinder, {0.95f, 0.95f, 0.95f, 1.0f},
                  side * (kDecorSide - 3.0f), -0.5f, 0.7f);
    }

    // The order must match the themes' order, the same one the colour table follows; the
    // children's names play no part in it.
    part->themes = {blueCity, purpleCity, abstract, coneAbstract, water};
    return root;
}
