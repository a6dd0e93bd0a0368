#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A row of cubes across the road. Contact hits the cube in front of the leading baby: while
// its count is above 0, the chain loses its front baby without pausing the camera, the count
// goes down and the cube is knocked away.
class CubeObstacle : public Element {
public:
    // One cube per cell, left to right.
    std::vector<engine::Ref<engine::Transform>> cubes;
    // Count per cell.
    std::vector<int> values;

    // Shows exactly the cubes with a count above 0.
    void Init() override;
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("cubes", cubes);
        v("values", values);
    }

protected:
    void ManualValidate() override { Init(); }
};
