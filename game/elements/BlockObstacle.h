#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A row of blocks of which some are present. Each block has a box collider on the obstacle's
// own object; contact with a present one costs the chain its front baby.
class BlockObstacle : public Element {
public:
    // The blocks of the row.
    std::vector<engine::Ref<engine::GameObject>> blocks;
    // Which blocks are present (non-zero), one entry per block.
    std::vector<std::uint8_t> actives;
    // One collider per block, on the obstacle's own object; found by Init.
    std::vector<engine::Ref<engine::BoxCollider>> colliders;

    // Finds (and adds where missing) one collider per block, and shows and enables exactly
    // the present blocks and their colliders.
    void Init() override;
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("blocks", blocks);
        v("actives", actives);
        v("colliders", colliders);
    }

protected:
    void ManualValidate() override { Init(); }
};
