/*
 * Drops each marked shadow onto the road surface under its element, or hides it where there is
 * none. AddGroundShadow makes a blob shadow and marks it; PlaceGroundShadows later runs Place on
 * the marked ones, by which time the road must be initialized and the elements must have their
 * positions.
 */
#include "game/look/GroundShadow.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "game/elements/Element.h"
#include "game/elements/ElementPath.h"
#include "game/look/BlobShadow.h"
#include "game/track/LevelPart.h"

namespace {

// How far above the road the shadow lies: over its paint, below anything standing on it.
constexpr float kLift = 0.02f;

}  // namespace

void GroundShadow::Place() {
    const Element* element = GetComponentInParent<Element>(true);
    ElementPath* road = element != nullptr
                            ? element->gameObject()->GetComponentInParent<ElementPath>(true)
                            : nullptr;
    // A missing or uninitialized road counts as length 0, so the test below hides the shadow
    // before anything divides by the length.
    const float length = road != nullptr && road->Initialized() ? road->Length() : 0.0f;
    const float distance = element != nullptr ? element->Position() : 0.0f;
    if (length <= 0.0f || distance < 0.0f || distance > length) {
        gameObject()->SetActive(false);
        return;
    }
    const float t = distance / length;
    const glm::vec3 ground = road->GetPointAtTime(t);
    const glm::quat facing = road->GetDirectionAtTime(t);
    const glm::vec3 up = facing * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 side = facing * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 offset = transform()->position() - ground;
    if (std::abs(glm::dot(offset, side)) > LevelPart::Width()) {
        gameObject()->SetActive(false);
        return;
    }
    // Swaps the offset's part along up for kLift: a spot 1.5 above the surface ends 0.02 above it,
    // its other parts unchanged. Placing it again on the same road therefore leaves it there.
    const glm::vec3 onSurface = ground + offset - glm::dot(offset, up) * up + up * kLift;
    transform()->SetPositionAndRotation(onSurface, facing);
    gameObject()->SetActive(true);
}

void PlaceGroundShadows(engine::GameObject& level) {
    // Inactive ones are included so that a shadow hidden by an earlier Place can come back.
    for (GroundShadow* shadow : level.GetComponentsInChildren<GroundShadow>(true)) {
        shadow->Place();
    }
}

engine::GameObject* AddGroundShadow(engine::Transform& parent, const glm::vec3& localPosition,
                                    const glm::vec2& footprint) {
    engine::GameObject* shadow = AddBlobShadow(parent, localPosition, footprint);
    shadow->AddComponent<GroundShadow>();
    return shadow;
}
