#pragma once

#include "game/loop/GameStateBase.h"

// A state without actions of its own; not registered by the game.
class ResumeState : public GameStateBase {
public:
    // Records `game`.
    void Enter(engine::Object* data) override { GameStateBase::Enter(data); }
    // Nothing.
    void Exit() override {}
    // Nothing.
    void Execute() override {}
};
