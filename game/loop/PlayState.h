#pragma once

#include "game/loop/GameStateBase.h"

// The run: the level advances and the chain steers until the landing begins.
class PlayState : public GameStateBase {
public:
    // Records `game`.
    void Enter(engine::Object* data) override { GameStateBase::Enter(data); }
    // Nothing.
    void Exit() override {}
    // One frame of play, then the steering step unless the landing has begun.
    void Execute() override;
};
