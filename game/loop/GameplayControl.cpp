/*
 * Stores one lookup function per engine world and calls it afresh on each request, so no
 * controller pointer is cached here.
 */
#include "game/loop/GameplayControl.h"

#include "engine/core/World.h"

namespace {

// Per-world state of the controller's class.
struct GameplayControlStatics {
    GameplayControl::Lookup lookup = nullptr;
};

}  // namespace

void GameplayControl::SetInstanceLookup(Lookup lookup) {
    engine::World::Require().Statics<GameplayControlStatics>().lookup = lookup;
}

GameplayControl* GameplayControl::Instance() {
    const Lookup lookup = engine::World::Require().Statics<GameplayControlStatics>().lookup;
    // Null can mean no lookup was set, or that the lookup itself found no controller.
    return lookup != nullptr ? lookup() : nullptr;
}
