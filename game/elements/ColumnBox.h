#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

// One column of stacked crates of a box row: its children are the crates, bottom first, all
// of one size, and its collider covers the crates still standing.
class ColumnBox : public engine::Behaviour {
public:
    // The column's collider.
    engine::Ref<engine::BoxCollider> boxCollider;

    // Current number of crates.
    [[nodiscard]] int Height() const noexcept { return height_; }
    // Shows the `_height` lowest crates and fits the collider to them; at 0 the whole column
    // goes away.
    void SetHeight(int _height);
    void Increase() { SetHeight(height_ + 1); }
    void Decrease() { SetHeight(height_ - 1); }

    template <class V>
    void Fields(V& v) {
        v("boxCollider", boxCollider);
        v("Height", height_);
    }

private:
    int height_ = 0;
};
