/*
 * Makes the element types known to the engine in one call, component types first and then the
 * prefabs built from them. A new element component needs its header and a line here before
 * templates can name it.
 */
#include "game/elements/ElementComponents.h"

#include "engine/core/ComponentType.h"
#include "game/elements/BabyElement.h"
#include "game/elements/BlockObstacle.h"
#include "game/elements/BonusCoinElement.h"
#include "game/elements/BoxObstacle.h"
#include "game/elements/BreakObstacle.h"
#include "game/elements/CoinElement.h"
#include "game/elements/ColorObstacle.h"
#include "game/elements/ColumnBox.h"
#include "game/elements/CubeObstacle.h"
#include "game/elements/ElementAnalysis.h"
#include "game/elements/ElementInfo.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/GroupElement.h"
#include "game/elements/Item.h"
#include "game/elements/KeyElement.h"
#include "game/elements/Kicker.h"
#include "game/elements/MegaKicker.h"
#include "game/elements/Obstacle.h"
#include "game/elements/PatrolObstacle.h"
#include "game/elements/SimpleObstacle.h"
#include "game/elements/SpeedUp.h"
#include "game/elements/SpinObstacle.h"
#include "game/elements/Spinner.h"
#include "game/elements/Springs.h"
#include "game/look/GroundShadow.h"

void RegisterElementComponents() {
    // The call gets the type alone, with no name written here. Besides the elements themselves,
    // the list takes in what their templates may carry, such as the ground shadow, and the level
    // generator.
    engine::RegisterComponent<GroupElement>();
    engine::RegisterComponent<GroundShadow>();
    engine::RegisterComponent<Item>();
    engine::RegisterComponent<Obstacle>();
    engine::RegisterComponent<ElementInfo>();
    engine::RegisterComponent<BonusCoinElement>();
    engine::RegisterComponent<BabyElement>();
    engine::RegisterComponent<CoinElement>();
    engine::RegisterComponent<KeyElement>();
    engine::RegisterComponent<SimpleObstacle>();
    engine::RegisterComponent<PatrolObstacle>();
    engine::RegisterComponent<SpinObstacle>();
    engine::RegisterComponent<BlockObstacle>();
    engine::RegisterComponent<BoxObstacle>();
    engine::RegisterComponent<ColumnBox>();
    engine::RegisterComponent<ColorObstacle>();
    engine::RegisterComponent<CubeObstacle>();
    engine::RegisterComponent<BreakObstacle>();
    engine::RegisterComponent<SpeedUp>();
    engine::RegisterComponent<Springs>();
    engine::RegisterComponent<Kicker>();
    engine::RegisterComponent<MegaKicker>();
    engine::RegisterComponent<Spinner>();
    engine::RegisterComponent<ElementAnalysis>();
    // Hands over paths paired with builder functions, not finished objects. The pickups are
    // registered once per lane, so "Elements/Gem" also comes as "Elements/GemLeft" and
    // "Elements/GemRight"; with 13 other prefabs and 3 pickups in 3 lanes, that makes 22 paths.
    RegisterElementPrefabs();
}
