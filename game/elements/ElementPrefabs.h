#pragma once

#include <memory>

#include "engine/core/GameObject.h"

// A finish multiplier balloon: the balloon and its label over the reach centre, the burst at
// that centre, the gem a reaching baby carries away, and a trigger on the element layer.
std::unique_ptr<engine::GameObject> BuildBalloon();
