/*
 * Trades one front baby for one count of the cube that was hit. Init shows the cubes that have a
 * count; OnHit leaves the row unchanged for a baby outside it, a cell at 0 or a world without a
 * live chain.
 */
#include "game/elements/CubeObstacle.h"

#include <algorithm>
#include <cstddef>

#include "game/chain/Character.h"
#include "game/elements/ElementActions.h"

void CubeObstacle::Init() {
    const std::size_t count = std::min(cubes.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (cubes[i]) {
            cubes[i]->gameObject()->SetActive(values[i] > 0);
        }
    }
}

void CubeObstacle::OnHit(engine::GameObject& baby) {
    if (cubes.empty() || !cubes.front()) {
        return;
    }
    const float width = cubes.front()->localScale().x;
    const int index = CellUnder(*transform(), baby, width, static_cast<int>(cubes.size()));
    if (index < 0 || index >= static_cast<int>(std::min(cubes.size(), values.size()))) {
        return;
    }
    const auto cell = static_cast<std::size_t>(index);
    if (values[cell] <= 0) {
        return;
    }
    // Looked up before the count changes, so without a chain the cube stays.
    Character* chain = LiveChain("CubeObstacle");
    if (chain == nullptr) {
        return;
    }
    (void)chain->Decrease();
    chain->ForceFlow();
    values[cell] -= 1;
    if (cubes[cell]) {
        TumbleAway(*cubes[cell], 0.0f);
    }
}
