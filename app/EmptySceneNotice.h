#pragma once

#include "engine/core/World.h"

// Says on screen, not only in the log, that a scene opened with no content: a scene loaded
// alone that has no objects gets a full-screen canvas naming it and how to start the game.
void InstallEmptySceneNotice(engine::World& world);
