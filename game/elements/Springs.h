#pragma once

#include "engine/core/GameObject.h"
#include "game/elements/JumpPad.h"

// A spring on the road: contact makes the chain jump (once per jump) and pops the spring's
// top, its `model`, up, where it stays.
class Springs : public JumpPad {
public:
    Springs() noexcept : JumpPad("Springs") {}

    void OnHit(engine::GameObject& baby) override;
};
