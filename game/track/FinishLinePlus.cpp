/*
 * Adds one jump to entering a finish stretch, skipped when there is no game or chain.
 */
#include "game/track/FinishLinePlus.h"

#include "game/chain/Character.h"
#include "game/loop/Gameplay.h"

void FinishLinePlus::Enter() {
    FinishLine::Enter();
    if (const Gameplay* gameplay = Gameplay::Instance();
        gameplay != nullptr && gameplay->character) {
        gameplay->character->Jump();
    }
}
