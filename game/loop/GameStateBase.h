#pragma once

#include "game/loop/GameplayControl.h"
#include "game/loop/State.h"

// Base of the game's states: each keeps the controller it was entered with.
class GameStateBase : public State {
public:
    // The controller when `data` is one, otherwise null; set on every Enter.
    GameplayControl* game = nullptr;

    // Records `game` from `data`.
    void Enter(engine::Object* data) override;
};
