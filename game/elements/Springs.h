#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A spring on the road: contact makes the chain jump (once per jump) and pops the spring's
// top up, where it stays.
class Springs : public Element {
public:
    // The spring's moving top.
    engine::Ref<engine::GameObject> model;

    void Init() override {}
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("model", model);
    }
};
