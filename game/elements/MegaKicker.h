#pragma once

#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A large kicker kept with the level data; it does nothing on contact.
class MegaKicker : public Element {
public:
    void Init() override {}
    void OnHit(engine::GameObject& /*baby*/) override {}
};
