#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A hazard whose moving part goes back and forth between two local positions, waiting before
// each leg, for as long as the level runs. Contact costs the chain its front baby.
class PatrolObstacle : public Element {
public:
    // Local position of `move` at one end of the patrol.
    glm::vec3 start{0.0f};
    // Local position of `move` at the other end.
    glm::vec3 end{0.0f};
    // Seconds per leg.
    float time = 1.0f;
    // Seconds of wait before each leg.
    float delay = 0.5f;
    // Ease of each leg and of the whole sequence.
    engine::Ease ease = engine::Ease::Linear;
    // The moving part.
    engine::Ref<engine::Transform> move;
    // Start from `end`, with a delay jittered by up to half a second either way.
    bool random = false;
    // Kept with the obstacle's data; nothing reads it.
    engine::Tween tween;
    // The running patrol.
    engine::Sequence mySequence;

    // Starts the patrol.
    void Init() override;
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("start", start);
        v("end", end);
        v("time", time);
        v("delay", delay);
        v("ease", ease);
        v("move", move);
        v("random", random);
    }

protected:
    // Puts the moving part at `start`.
    void ManualValidate() override;
};
