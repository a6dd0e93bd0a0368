#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A kicker ramp: contact makes the chain jump (once per jump).
class Kicker : public Element {
public:
    // The ramp's look; nothing reads it.
    engine::Ref<engine::GameObject> model;

    void Init() override {}
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("model", model);
    }
};
