/*
 * Lists a collider in its world's registry while it is live and recomputes the world frame that
 * the shapes are built from.
 */
#include "engine/physics/Collider.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {

void Collider::OnEnable() {
    // The world that runs this hook is the current one.
    registry_ = &World::Require().Statics<ColliderRegistry>();
    registry_->Add(*this);
}

void Collider::OnDisable() {
    if (registry_ != nullptr) {
        registry_->Remove(*this);
        // Cleared so that a further disable does nothing until the next enable.
        registry_ = nullptr;
    }
}

glm::vec3 Collider::worldCenter() const {
    return worldFrame().center;
}

void Collider::RefreshFrame(const Transform& placement) const {
    const glm::mat4& toWorld = placement.localToWorldMatrix();
    // The matrix times (center, 1) written out: column 3 is the translation, so a zero centre
    // gives the object's position.
    const glm::vec3 worldCentre = glm::vec3(toWorld[3]) + glm::vec3(toWorld[0]) * center.x +
                                  glm::vec3(toWorld[1]) * center.y +
                                  glm::vec3(toWorld[2]) * center.z;
    frame_ = {worldCentre, glm::abs(placement.lossyScale()), &placement};
    // worldFrame() compares this stamp and the centre below to decide whether frame_ still holds.
    frameStamp_ = placement.worldStamp();
    frameCentre_ = center;
}

}  // namespace engine
