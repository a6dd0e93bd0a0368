/*
 * Hands the engine the chain's two component types and a model builder for each skin.
 */
#include "game/chain/ChainContent.h"

#include "engine/core/ComponentType.h"
#include "game/chain/Baby.h"
#include "game/chain/BabyModels.h"
#include "game/chain/Character.h"

void RegisterChainContent() {
    engine::RegisterComponent<Baby>();
    engine::RegisterComponent<Character>();
    RegisterBabyModels();
}
