#pragma once

#include <memory>

#include "engine/core/GameObject.h"

// The Gameplay scene's content: the controller, the chain (head, leader baby, camera anchor,
// count text, effects), the follow camera, the finish stage, the light and fog, the progress
// bar and key panel, and the generator's slot. Registered as "Scenes/Gameplay".
std::unique_ptr<engine::GameObject> BuildGameplayScene();
