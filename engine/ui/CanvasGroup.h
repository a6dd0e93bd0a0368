#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Group-wide settings of a piece of user interface: an alpha that multiplies the alpha of
// everything drawn below it, and whether the controls below take input. A disabled group
// has no effect.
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

// The product of the alphas of the enabled groups on `object` and its ancestors.
[[nodiscard]] float EffectiveAlpha(const GameObject& object);
// False when an enabled group on `object` or an ancestor lets pointer hits through.
[[nodiscard]] bool GroupsBlockRaycasts(const GameObject& object);

}  // namespace engine
