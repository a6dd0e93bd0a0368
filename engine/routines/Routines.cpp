/*
 * Thin entry points that pass each call to the scheduler of the current world, which keeps all
 * routine state.
 */
#include "engine/routines/Routines.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

RoutineHandle StartRoutine(Behaviour& owner, Routine routine) {
    return RoutineScheduler::Of(World::Require()).Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle handle) {
    // A null handle or a missing world returns before Of, which could otherwise attach a scheduler
    // just to stop nothing.
    if (World* world = World::Current(); world != nullptr && !handle.IsNull()) {
        RoutineScheduler::Of(*world).Stop(handle);
    }
}

void StopAllRoutines(const Behaviour& owner) {
    RoutineScheduler::Of(World::Require()).StopAll(owner);
}

bool IsRoutineRunning(RoutineHandle handle) {
    World* world = World::Current();
    return world != nullptr && RoutineScheduler::Of(*world).IsRunning(handle);
}

}  // namespace engine
