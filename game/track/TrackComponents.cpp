/*
 * Makes the track's parts available by name: component types first, then the prefab builders under
 * their "Track/" paths. The paths are plain strings, so a spelling changed here has to change in
 * the level data as well.
 */
#include "game/track/TrackComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/resources/Resources.h"
#include "game/track/AirLine.h"
#include "game/track/EnvironmentPart.h"
#include "game/track/FinishLine.h"
#include "game/track/FinishLinePlus.h"
#include "game/track/GroupPath.h"
#include "game/track/Level.h"
#include "game/track/RoadDressing.h"
#include "game/track/TrackPrefabs.h"

void RegisterTrackComponents() {
    engine::RegisterComponent<Level>();
    engine::RegisterComponent<EnvironmentPart>();
    engine::RegisterComponent<RoadCreator::GroupPath>();
    engine::RegisterComponent<RoadDressing>();
    engine::RegisterComponent<AirLine>();
    engine::RegisterComponent<FinishLine>();
    engine::RegisterComponent<FinishLinePlus>();
    // The builder's address is handed over, not a finished object, so no road or decoration is
    // built by this call.
    engine::Resources::Register("Track/Road", &BuildRoad);
    engine::Resources::Register("Track/AirLine", &BuildAirLine);
    engine::Resources::Register("Track/FinishLine", &BuildFinishLine);
    engine::Resources::Register("Track/FinishLinePlus", &BuildFinishLinePlus);
    engine::Resources::Register("Track/Decor", &BuildDecor);
}
