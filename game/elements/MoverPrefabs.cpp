// Prefabs of the movers: a speed pad with arrows, a spring with a top that pops, a kicker
// ramp and a large ramp without behaviour.

#include <cmath>
#include <memory>

#include <glm/trigonometric.hpp>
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
#include "game/look/GroundShadow.h"

namespace {

using engine::PrimitiveType;

constexpr glm::vec4 kPad{0.15f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 kArrow{0.3f, 1.0f, 0.95f, 1.0f};
constexpr glm::vec4 kSpringBase{0.35f, 0.35f, 0.42f, 1.0f};
constexpr glm::vec4 kCoil{0.8f, 0.82f, 0.88f, 1.0f};
constexpr glm::vec4 kSpringTop{0.95f, 0.3f, 0.35f, 1.0f};
constexpr glm::vec4 kRamp{0.98f, 0.75f, 0.2f, 1.0f};
constexpr glm::vec4 kRampStripe{0.2f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 kChevron{1.0f, 1.0f, 1.0f, 1.0f};

// A ramp of `size` (width, height, depth) with dark edges up its sides and two white
// chevrons pointing up its slope, so that it reads as a slope and not as a flat panel.
void AddRamp(engine::Transform& parent, const glm::vec3& size) {
    AddMeshShape(parent, "Ramp", RampMesh(), kRamp, glm::vec3(0.0f), size);
    const float slope = glm::degrees(std::atan2(size.y, size.z));
    const float along = std::hypot(size.y, size.z);
    // Turns the road's forward up the slope.
    const glm::quat up = engine::AngleAxis(-slope, {1.0f, 0.0f, 0.0f});
    for (const float side : {-0.5f, 0.5f}) {
        AddShape(parent, "Edge", PrimitiveType::Cube, kRampStripe,
                 {side * size.x, size.y * 0.5f + 0.04f, 0.0f}, {0.16f, 0.16f, along})
            ->transform()
            ->SetLocalRotation(up);
    }
    const glm::quat flat = engine::AngleAxis(90.0f, {1.0f, 0.0f, 0.0f});
    for (const float at : {0.3f, 0.65f}) {
        AddShape(parent, "Chevron", PrimitiveType::Cone, kChevron,
                 {0.0f, at * size.y + 0.03f, (at - 0.5f) * size.z},
                 {size.x * 0.35f, size.z * 0.22f, 0.04f})
            ->transform()
            ->SetLocalRotation(up * flat);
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
    AddGroundShadow(frame, glm::vec3(0.0f), glm::vec2(2.0f));
    AddShape(frame, "Base", PrimitiveType::Cylinder, kSpringBase, {0.0f, 0.04f, 0.0f},
             {1.6f, 0.04f, 1.6f});
    // The coil rings stand out around the top, so the spring reads from behind and above.
    for (int k = 0; k < 4; ++k) {
        AddShape(frame, "Coil", PrimitiveType::Cylinder, kCoil,
                 {0.0f, 0.1f + static_cast<float>(k) * 0.07f, 0.0f}, {1.3f, 0.02f, 1.3f});
    }
    engine::GameObject* top = AddGroup(frame, "Top", {0.0f, 0.34f, 0.0f});
    AddShape(*top->transform(), "Plate", PrimitiveType::Cylinder, kSpringTop, glm::vec3(0.0f),
             {1.0f, 0.07f, 1.0f});
    AddShape(*top->transform(), "Cap", PrimitiveType::Sphere, kSpringTop, {0.0f, 0.05f, 0.0f},
             {0.5f, 0.2f, 0.5f});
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
