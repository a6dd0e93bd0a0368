#pragma once

#include "game/loop/GameStateBase.h"

// The attempt is built and waits behind the Home screen; the chain can already be steered.
class InitState : public GameStateBase {
public:
    // Records `game` and builds the attempt.
    void Enter(engine::Object* data) override;
    // Nothing.
    void Exit() override {}
    // The chain's steering step.
    void Execute() override;
};
