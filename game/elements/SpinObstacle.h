#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A hazard whose turning part spins to the same angles again and again for as long as the
// level runs. Contact costs the chain its front baby.
class SpinObstacle : public Element {
public:
    // Euler angles, in degrees, that `move` turns to per cycle (beyond 360 spins further).
    glm::vec3 end{0.0f};
    // Seconds per cycle.
    float time = 1.0f;
    // Ease of the turn and of the sequence.
    engine::Ease ease = engine::Ease::Linear;
    // The turning part.
    engine::Ref<engine::Transform> move;
    // Kept with the obstacle's data; nothing reads it.
    engine::Tween tween;
    // The running spin.
    engine::Sequence mySequence;

    // Starts the spin.
    void Init() override;
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("end", end);
        v("time", time);
        v("ease", ease);
        v("move", move);
    }
};
