#pragma once

#include <memory>

#include "engine/core/GameObject.h"

// A road stretch with its mesh holder and a renderer of three materials: the surface, the
// darker side walls and one for the empty third sub-mesh. Level data gives its points.
std::unique_ptr<engine::GameObject> BuildRoad();
// An air line with the construction values.
std::unique_ptr<engine::GameObject> BuildAirLine();
// A finish line that colours its balloons from a palette of four.
std::unique_ptr<engine::GameObject> BuildFinishLine();
// A finish stretch without balloons.
std::unique_ptr<engine::GameObject> BuildFinishLinePlus();
// A decoration beside the track: one child per theme, in the themes' order, made of
// primitive shapes on both sides of the road.
std::unique_ptr<engine::GameObject> BuildDecor();
