#include "game/elements/ElementComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/resources/Resources.h"
#include "game/elements/BonusCoinElement.h"
#include "game/elements/ElementInfo.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/GroupElement.h"
#include "game/elements/Item.h"
#include "game/elements/Obstacle.h"

void RegisterElementComponents() {
    engine::RegisterComponent<GroupElement>();
    engine::RegisterComponent<Item>();
    engine::RegisterComponent<Obstacle>();
    engine::RegisterComponent<ElementInfo>();
    engine::RegisterComponent<BonusCoinElement>();
    engine::Resources::Register("Elements/Balloon", &BuildBalloon);
}
