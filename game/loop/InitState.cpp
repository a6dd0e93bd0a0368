/*
 * Builds the attempt on entry, then steers the chain in each Execute.
 */
#include "game/loop/InitState.h"

void InitState::Enter(engine::Object* data) {
    GameStateBase::Enter(data);
    if (game != nullptr) {
        game->Init();
    }
}

void InitState::Execute() {
    if (game != nullptr) {
        game->ChainDoSwpie();
    }
}
