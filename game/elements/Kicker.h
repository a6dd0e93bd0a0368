#pragma once

#include "game/elements/JumpPad.h"

// A kicker ramp: contact makes the chain jump (once per jump). Its `model` is the ramp's look,
// which nothing reads.
class Kicker : public JumpPad {
public:
    Kicker() noexcept : JumpPad("Kicker") {}
};
