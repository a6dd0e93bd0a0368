#include "game/elements/ElementComponents.h"

#include "engine/core/ComponentType.h"
#include "game/elements/ElementInfo.h"
#include "game/elements/GroupElement.h"
#include "game/elements/Item.h"
#include "game/elements/Obstacle.h"

void RegisterElementComponents() {
    engine::RegisterComponent<GroupElement>();
    engine::RegisterComponent<Item>();
    engine::RegisterComponent<Obstacle>();
    engine::RegisterComponent<ElementInfo>();
}
