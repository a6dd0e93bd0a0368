#pragma once

#include "engine/core/Transform.h"

// Places the online services of the menu under `roots`: the cloud progress, and the version
// check with its hidden out-of-date panel. Both outlive the scene and keep one instance.
void AddOnlineServices(engine::Transform& roots);
