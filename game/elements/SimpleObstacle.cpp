/*
 * Passes each contact on as the loss of the front baby.
 */
#include "game/elements/SimpleObstacle.h"

#include "game/elements/ElementActions.h"

void SimpleObstacle::OnHit(engine::GameObject& /*baby*/) {
    CostFrontBaby("SimpleObstacle");
}
