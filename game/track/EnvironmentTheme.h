#pragma once

#include <cstdint>

// The visual themes of a level's decorations.
enum class EnvironmentTheme : std::int32_t {
    BlueCity = 0,
    PurpleCity = 1,
    Abstract = 2,
    ConeAbstract = 3,
    Water = 4,
};

// Number of themes.
inline constexpr int kEnvironmentThemeCount = 5;
