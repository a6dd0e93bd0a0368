#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A chest key on the road: touched, it goes straight into the profile (kept even when the
// attempt is then lost), the key counter pops up and the key vanishes with a burst.
class KeyElement : public Element {
public:
    // The collect burst; it plays on under the object pool once the key is gone.
    engine::Ref<engine::GameObject> fx;

    // Hides the burst.
    void Init() override;
    // One key more in the profile, the counter shown, the burst released, the key hidden,
    // its sound and a selection pulse.
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("fx", fx);
    }

protected:
    void ManualValidate() override { Init(); }
};
