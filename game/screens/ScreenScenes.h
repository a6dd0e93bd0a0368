#pragma once

#include <memory>

#include "engine/core/GameObject.h"

// The screens' scenes, built in code and registered as "Scenes/<name>".
std::unique_ptr<engine::GameObject> BuildHomeScene();
std::unique_ptr<engine::GameObject> BuildMainMenuScene();
std::unique_ptr<engine::GameObject> BuildResultScene();
std::unique_ptr<engine::GameObject> BuildChestRoomScene();
std::unique_ptr<engine::GameObject> BuildRewardSkinScene();
// The pause menu over a run, registered as "UI/PauseMenu"; the level puts it in its scene.
std::unique_ptr<engine::GameObject> BuildPauseMenu();
