#pragma once

#include "engine/core/Ref.h"
#include "game/elements/Element.h"

// An element with a distance along a stretch; nothing reads it.
struct ElementData {
    // Distance along the stretch.
    float position = 0.0f;
    // The element placed there.
    engine::Ref<Element> element;

    // Fields in declaration order.
    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("element", element);
    }
};
