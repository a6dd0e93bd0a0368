#pragma once

#include "game/loop/GameStateBase.h"

// The level is won: the saved level advances, the fog eases back to its far distances and the
// Result screen opens. Final for the attempt.
class WinState : public GameStateBase {
public:
    // Seconds the fog takes to reach its far distances.
    static constexpr float FOG_DURATION = 6.0f;

    // Success pulse, "win_<level>" event, level + 1, fog tween, Result screen.
    void Enter(engine::Object* data) override;
    // Nothing.
    void Exit() override {}
    // Nothing: the level no longer moves and the chain no longer steers.
    void Execute() override {}
};
