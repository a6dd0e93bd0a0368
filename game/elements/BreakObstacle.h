#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A breakable wall of fragments. The first contact costs the chain its last baby, without a
// knock-back, and shatters the wall; it acts once.
class BreakObstacle : public Element {
public:
    // The pieces of the wall.
    std::vector<engine::Ref<engine::GameObject>> fragments;

    void Init() override {}
    // Disables the wall's colliders, takes the last baby and flings every fragment away.
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("fragments", fragments);
    }
};
