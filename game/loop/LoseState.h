#pragma once

#include <string_view>

#include "game/loop/GameStateBase.h"

// The level is lost: the babies fall, the Result screen opens; the saved level stays. Final
// for the attempt.
class LoseState : public GameStateBase {
public:
    // Sound played on a loss.
    static constexpr std::string_view LOSE_SOUND = "DM-CGS-44";

    // "lose_<level>" event, babies fall, Result screen, sound, failure pulse.
    void Enter(engine::Object* data) override;
    // Nothing.
    void Exit() override {}
    // Nothing: the level no longer moves and the chain no longer steers.
    void Execute() override {}
};
