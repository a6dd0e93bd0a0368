#pragma once

#include "engine/fields/Status.h"

class ElementAnalysis;

// The generator's data from the asset templates below "Generator/": "Level" (the level
// template), "Roads" (each child a road template), "BabyPatterns", "ColorPatterns",
// "BlockPatterns", "ObstaclePatterns" and "SinglePatterns" (each child a pattern, easy to
// hard) and "MegaKicker". Fails, naming the template, when one is missing or holds no entry
// of the expected kind.
[[nodiscard]] engine::Status LoadGeneratorData(ElementAnalysis& analysis);
