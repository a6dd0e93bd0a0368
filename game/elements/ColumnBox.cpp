/*
 * Shows a crate column at a given height by switching crates on and off, without creating or
 * destroying one.
 */
#include "game/elements/ColumnBox.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ColumnBox::SetHeight(int _height) {
    height_ = _height;
    if (height_ == 0) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Transform& column = *transform();
    const std::size_t crates = column.childCount();
    for (std::size_t k = 0; k < crates; ++k) {
        column.GetChild(k)->gameObject()->SetActive(static_cast<int>(k) < height_);
    }
    if (crates == 0 || !boxCollider) {
        return;
    }
    const float s = column.GetChild(0)->localScale().x;
    // Crates of size 0.5 at height 3 give a box 1.5 tall centred at 0.75, so its bottom stays at
    // 0.
    const float tall = s * static_cast<float>(height_);
    boxCollider->center = {0.0f, tall * 0.5f, 0.0f};
    boxCollider->size = {s, tall, s};
}
