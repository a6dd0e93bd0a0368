#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routines/PolledWait.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Waits.h"

namespace engine {

// Starts `routine` on `owner` in the current world: it runs at once up to its first
// suspension and then lives until it returns or its owner stops (see RoutineScheduler).
// Refused, with a warning naming the object, when the owner's object is not active. Disabling
// the owner does not stop its routines; deactivating its object or destroying it does.
RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
// Ends a routine of the current world; harmless for one that has ended or a null handle.
void StopRoutine(RoutineHandle handle);
// Ends every routine started on `owner`.
void StopAllRoutines(const Behaviour& owner);
// Whether the routine has not ended yet.
[[nodiscard]] bool IsRoutineRunning(RoutineHandle handle);

}  // namespace engine
