#pragma once

#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A fixed hazard: every frame of contact costs the chain its front baby.
class SimpleObstacle : public Element {
public:
    void Init() override {}
    void OnHit(engine::GameObject& baby) override;
};
