#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A gem on the road: touched, it pays one gem to the attempt and vanishes with a sparkle.
class CoinElement : public Element {
public:
    // The collect sparkle; it plays on under the object pool once the gem is gone.
    engine::Ref<engine::GameObject> earnCoinFx;

    // Hides the sparkle.
    void Init() override;
    // One gem earned, the sparkle released, the gem hidden, its sound played.
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("earnCoinFx", earnCoinFx);
    }

protected:
    void ManualValidate() override { Init(); }
};
