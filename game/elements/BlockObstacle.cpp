/*
 * Matches blocks, presence flags and box colliders by index in Init; OnHit only charges the chain
 * and leaves the row as it stands.
 */
#include "game/elements/BlockObstacle.h"

#include <cstddef>

#include "game/elements/ElementActions.h"

void BlockObstacle::Init() {
    const std::size_t count = blocks.size();
    colliders.clear();
    for (engine::BoxCollider* collider : gameObject()->GetComponents<engine::BoxCollider>()) {
        colliders.emplace_back(collider);
    }
    while (colliders.size() < count) {
        colliders.emplace_back(gameObject()->AddComponent<engine::BoxCollider>());
    }
    // A flag list of the wrong length is replaced by zeros: 3 blocks with 2 flags become 0, 0, 0,
    // and the row starts empty.
    if (actives.size() != count) {
        actives.assign(count, 0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const bool present = actives[i] != 0;
        if (blocks[i]) {
            blocks[i]->SetActive(present);
        }
        if (colliders[i]) {
            colliders[i]->SetEnabled(present);
        }
    }
}

void BlockObstacle::OnHit(engine::GameObject& /*baby*/) {
    CostFrontBaby("BlockObstacle");
}
