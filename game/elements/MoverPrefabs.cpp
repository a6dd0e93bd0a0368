// Prefabs of the movers: a speed pad with arrows, a spring with a top that pops, a kicker
// ramp and a large ramp without behaviour.

#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Quaternion.h"
#include "game/core/Shapes.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/ElementShapes.h"
#include "game/elements/Kicker.h"
#include "game/elements/MegaKicker.h"
#include "game/elements/PrefabParts.h"
#include "game/elements/SpeedUp.h"
#include "game/elements/Springs.h"

namespace {

using engine::PrimitiveType;

constexpr glm::vec4 kPad{0.15f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 kArrow{0.3f, 1.0f, 0.95f, 1.0f};
constexpr glm::vec4 kSpringBase{0.35f, 0.35f, 0.42f, 1.0f};
constexpr glm::vec4 kCoil{0.8f, 0.82f, 0.88f, 1.0f};
constexpr glm::vec4 kSpringTop{0.95f, 0.3f, 0.35f, 1.0f};
constexpr glm::vec4 kRamp{0.98f, 0.75f, 0.2f, 1.0f};
constexpr glm::vec4 kRampStripe{0.2f, 0.2f, 0.25f, 1.0f};

// A ramp of `size` (width, height, depth) with two dark stripes up its slope.
void AddRamp(engine::Transform& parent, const glm::vec3& size) {
    AddMeshShape(parent, "Ramp", RampMesh(), kRamp, {0.0f, 0.0f, 0.0f}, size);
    for (const float x : {-0.3f, 0.3f}) {
        AddMeshShape(parent, "Stripe", RampMesh(), kRampStripe, {x * size.x, 0.01f, -0.01f},
                     {size.x * 0.08f, size.y, size.z});
    }
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildSpeedPad() {
    auto root = ElementRoot("SpeedPad");
    engine::Transform& frame = *root->transform();
    root->AddComponent<SpeedUp>();
    AddShape(frame, "Pad", PrimitiveType::Cube, kPad, {0.0f, 0.03f, 0.0f}, {2.4f, 0.06f, 3.2f});
    // Three chevrons pointing along the road: flattened cones laid forward.
    const glm::quat forward = engine::AngleAxis(90.0f, {1.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        AddShape(frame, "Arrow", PrimitiveType::Cone, kArrow,
                 {0.0f, 0.08f, -0.9f + static_cast<float>(i) * 0.9f}, {1.4f, 0.7f, 0.05f})
            ->transform()
            ->SetLocalRotation(forward);
    }
    AddBox(*root, {0.0f, 0.3f, 0.0f}, {2.4f, 0.6f, 3.2f});
    return root;
}

std::unique_ptr<engine::GameObject> BuildSpring() {
    auto root = ElementRoot("Spring");
    engine::Transform& frame = *root->transform();
    auto* spring = root->AddComponent<Springs>();
    AddShape(frame, "Base", PrimitiveType::Cylinder, kSpringBase, {0.0f, 0.05f, 0.0f},
             {1.6f, 0.05f, 1.6f});
    for (int k = 0; k < 3; ++k) {
        AddShape(frame, "Coil", PrimitiveType::Cylinder, kCoil,
                 {0.0f, 0.12f + static_cast<float>(k) * 0.08f, 0.0f}, {1.1f, 0.025f, 1.1f});
    }
    engine::GameObject* top = AddGroup(frame, "Top", {0.0f, 0.3f, 0.0f});
    AddShape(*top->transform(), "Plate", PrimitiveType::Cylinder, kSpringTop, glm::vec3(0.0f),
             {1.5f, 0.06f, 1.5f});
    spring->model = top;
    AddBox(*root, {0.0f, 0.4f, 0.0f}, {1.6f, 0.8f, 1.6f});
    return root;
}

std::unique_ptr<engine::GameObject> BuildKicker() {
    auto root = ElementRoot("Kicker");
    auto* kicker = root->AddComponent<Kicker>();
    engine::GameObject* look = AddGroup(*root->transform(), "Look", glm::vec3(0.0f));
    AddRamp(*look->transform(), {3.0f, 0.7f, 2.2f});
    kicker->model = look;
    AddBox(*root, {0.0f, 0.35f, 0.0f}, {3.0f, 0.7f, 2.2f});
    return root;
}

std::unique_ptr<engine::GameObject> BuildMegaKicker() {
    auto root = ElementRoot("MegaKicker");
    root->AddComponent<MegaKicker>();
    AddRamp(*root->transform(), {6.0f, 1.4f, 4.0f});
    return root;
}
