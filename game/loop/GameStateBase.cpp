/*
 * Keeps the entered object as the controller, or null if the cast fails.
 */
#include "game/loop/GameStateBase.h"

#include "engine/core/Object.h"

void GameStateBase::Enter(engine::Object* data) {
    game = dynamic_cast<GameplayControl*>(data);
}
