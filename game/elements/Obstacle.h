#pragma once

#include "game/elements/Element.h"

// An element kind without behaviour of its own; levels never place one.
class Obstacle : public Element {
public:
    // Not implemented: throws std::logic_error.
    void Init() override;
    // Not implemented: throws std::logic_error.
    void OnHit(engine::GameObject& collider) override;
};
