#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Group-wide settings of a piece of user interface: an alpha that multiplies the alpha of
// everything drawn below it, and whether the controls below take input.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace engine
