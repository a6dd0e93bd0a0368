#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A baby standing on the road; touched, it joins the chain. It wears the player's skin when
// that is not the default one.
class BabyElement : public Element {
public:
    // Holder under which the baby's look is shown.
    engine::Ref<engine::GameObject> model;

    void Init() override {}
    // Hides the element and appends a follower to the chain, with the grow wave.
    void OnHit(engine::GameObject& baby) override;
    // With a skin other than the default: hides the authored look and shows the skin's model
    // under `model`, on the element layer so that the chain still finds it.
    void RefreshModel();

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("model", model);
    }

protected:
    void Start() override { RefreshModel(); }
    void ManualValidate() override { Init(); }
};
