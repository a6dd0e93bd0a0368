#pragma once

#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A speed pad: the first contact makes the game faster for a while; it acts once.
class SpeedUp : public Element {
public:
    void Init() override {}
    // Disables the pad's colliders and speeds the game up.
    void OnHit(engine::GameObject& baby) override;
};
