/*
 * Makes the chain that LiveChain returns jump, and skips a null one.
 */
#include "game/elements/Kicker.h"

#include "game/chain/Character.h"
#include "game/elements/ElementActions.h"

void Kicker::OnHit(engine::GameObject& /*baby*/) {
    if (Character* chain = LiveChain("Kicker")) {
        chain->Jump();
    }
}
