/*
 * Joins the world's event system whenever a control is enabled; repeated installs change nothing.
 */
#include "engine/ui/UiControl.h"

#include "engine/core/World.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

void UiControl::OnEnable() {
    UiEventSystem::Install(World::Require());
}

}  // namespace engine
