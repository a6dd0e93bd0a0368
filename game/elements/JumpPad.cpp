/*
 * Turns a contact into a jump of whichever chain LiveChain returns.
 */
#include "game/elements/JumpPad.h"

#include "game/chain/Character.h"
#include "game/elements/ElementActions.h"

void JumpPad::OnHit(engine::GameObject& /*baby*/) {
    if (Character* chain = LiveChain(kind_)) {
        chain->Jump();
    }
}
