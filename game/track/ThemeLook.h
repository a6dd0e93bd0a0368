#pragma once

#include <glm/vec4.hpp>

#include "game/track/EnvironmentTheme.h"

// The colours a level shows in one theme: its sky and the haze the distance fades into, the
// ground far below the road, and the road's own paint.
struct ThemeLook {
    glm::vec4 sky;
    glm::vec4 haze;
    glm::vec4 ground;
    glm::vec4 ambient;
    // The road's top, the lighter bands across it, its sides, and the two kerb colours.
    glm::vec4 roadSurface;
    glm::vec4 roadBand;
    glm::vec4 roadSide;
    glm::vec4 kerb;
    glm::vec4 kerbStripe;
};

// The look of `theme`; a theme past the last one looks like the first.
[[nodiscard]] const ThemeLook& LookOf(EnvironmentTheme theme);
