#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

// The root of a skin's model: what babies and skin previews need from the model they clone.
class SkinModel : public engine::Behaviour {
public:
    // Plays the model's clips; babies raise their triggers on it.
    engine::Ref<engine::Animator> animator;
    // Where a carried gem hangs.
    engine::Ref<engine::Transform> neck;
    // Tints the chain's explosion effect.
    glm::vec4 mainColor{1.0f};

    // Fields in declaration order.
    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("neck", neck);
        v("mainColor", mainColor);
    }
};
