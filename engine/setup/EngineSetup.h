#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fields/Status.h"

namespace engine {

// Makes every component type of the engine known by name, so templates can place them.
// Safe to call more than once.
void RegisterEngineComponents();

// Gives a world the services every run needs: the per-frame input state, the UI's answer to
// "is this point over a UI element", and sound clips found among the assets.
void InstallEngineServices(World& world);

// Readies `world` to run a game's scenes: the engine's component types and services, the
// build list, and scenes filled from their templates.
void PrepareWorld(World& world, std::vector<std::string> buildList);

// Seeds the random numbers when a seed is given and queues the start scene: `scene`, or the
// first of the build list when it is empty. Fails when the scene is not in the build list.
Status QueueStartScene(World& world, const std::string& scene, std::optional<std::uint32_t> seed);

}  // namespace engine
