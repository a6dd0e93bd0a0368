/*
 * Disables the pad's colliders before asking the running game, if there is one, for the speed-up.
 */
#include "game/elements/SpeedUp.h"

#include "game/elements/ElementActions.h"
#include "game/loop/Gameplay.h"

void SpeedUp::OnHit(engine::GameObject& /*baby*/) {
    DisableColliders(*gameObject());
    if (Gameplay* game = LiveGameplay("SpeedUp")) {
        game->SpeedUp();
    }
}
