#pragma once

#include "engine/core/World.h"

namespace engine {

// Makes every component type of the engine known by name, so templates can place them.
// Safe to call more than once.
void RegisterEngineComponents();

// Gives a world the services every run needs: the per-frame input state, the UI's answer to
// "is this point over a UI element", and sound clips found among the assets.
void InstallEngineServices(World& world);

}  // namespace engine
