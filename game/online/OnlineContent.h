#pragma once

#include "engine/core/Transform.h"

// Makes the online services known to the engine (their component types and actions) and
// places them on the menu scene: the cloud progress and the version check with its
// out-of-date panel. Run once per process after the screens' content, whose menu scene it
// extends.
void RegisterOnlineContent();

// Adds the cloud progress and the version check, with its hidden panel, under `roots`.
void AddOnlineServices(engine::Transform& roots);
