/*
 * Stores a behaviour's enabled flag and, only when it changes, has the current world, if any,
 * refresh it.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (World* world = World::Current()) {
        world->RefreshBehaviour(*this);
    }
}

}  // namespace engine
