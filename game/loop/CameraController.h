#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

// Moves the gameplay camera rig after the chain's camera anchor: snaps onto it when a level
// starts, then eases its position and rotation toward it once a frame.
class CameraController : public engine::Behaviour {
public:
    // Position follow rate, per second.
    float velocity = 50.0f;
    // Rotation follow rate, per second.
    float smoothRotate = 50.0f;
    // World-space offset from the anchor's position; it does not turn with the anchor.
    glm::vec3 offset{0.0f};
    // The rig follows only while this is set.
    bool ChaseEnable = true;

    // Puts the rig at the anchor's position plus the offset, with the anchor's rotation.
    // A null anchor leaves the rig where it is.
    void ChaseImmediate(const engine::Transform* anchor);
    // One follow step over the smoothed frame time; nothing while chasing is off or without
    // an anchor.
    void Chase(const engine::Transform* anchor);

    template <class V>
    void Fields(V& v) {
        v("velocity", velocity);
        v("smoothRotate", smoothRotate);
        v("offset", offset);
        v("ChaseEnable", ChaseEnable);
    }
};
