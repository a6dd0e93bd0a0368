/*
 * Ties crate columns to chain losses: Init sets the heights, and OnHit finds the column under the
 * baby with CellUnder and takes one crate for one baby. A baby beyond either end of the row, or at
 * an empty column, costs nothing.
 */
#include "game/elements/BoxObstacle.h"

#include <algorithm>
#include <cstddef>

#include "game/elements/ElementActions.h"

void BoxObstacle::Init() {
    const std::size_t count = std::min(columns.size(), heights.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (columns[i]) {
            columns[i]->SetHeight(heights[i]);
        }
    }
}

void BoxObstacle::OnHit(engine::GameObject& baby) {
    if (columns.empty() || !columns.front() || columns.front()->transform()->childCount() == 0) {
        return;
    }
    // Every crate is as wide as the first one of the first column.
    const float width = columns.front()->transform()->GetChild(0)->localScale().x;
    const int index = CellUnder(*transform(), baby, width, static_cast<int>(columns.size()));
    if (index < 0 || index >= static_cast<int>(columns.size())) {
        return;
    }
    ColumnBox* column = columns[static_cast<std::size_t>(index)].get();
    if (column == nullptr || column->Height() < 1) {
        return;
    }
    CostFrontBaby("BoxObstacle");
    // From 1 this reaches 0, and SetHeight then hides the whole column.
    column->SetHeight(column->Height() - 1);
}
