#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "game/core/PlayerSkin.h"

// The look of a baby in one skin: a rig of primitive shapes (body, head, arms and legs on
// pivots, a neck where a gem hangs) with its animator, as a detached tree.
std::unique_ptr<engine::GameObject> BuildBabyModel(PlayerSkin skin);

// Registers every skin's model under "<skin name>Model" ("DefaultModel", "BoxerModel"...).
void RegisterBabyModels();
