#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/elements/ColumnBox.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A row of crate columns across the road. Contact hits the column in front of the leading
// baby: while it still has a crate, the chain loses its front baby and the column one crate.
class BoxObstacle : public Element {
public:
    // The columns of the row, left to right.
    std::vector<engine::Ref<ColumnBox>> columns;
    // Starting number of crates per column.
    std::vector<int> heights;

    // Gives each column its starting height.
    void Init() override;
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("columns", columns);
        v("heights", heights);
    }

protected:
    void ManualValidate() override { Init(); }
};
