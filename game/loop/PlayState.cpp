#include "game/loop/PlayState.h"

void PlayState::Execute() {
    if (game == nullptr) {
        return;
    }
    game->DoFrame();
    // The frame may have started the landing; from then on the player no longer steers.
    if (!game->Finished()) {
        game->ChainDoSwpie();
    }
}
