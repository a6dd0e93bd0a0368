#pragma once

#include "game/loop/GameStateBase.h"

// A state without actions of its own: entering it records the controller, as every state does;
// leaving it and its frames do nothing. The game registers none of its kinds.
class IdleState : public GameStateBase {
public:
    void Exit() override {}
    void Execute() override {}
};
