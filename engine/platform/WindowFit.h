#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Room kept free above a window for its title bar, which the usable area of a screen leaves
// to the window manager.
inline constexpr int kTitleBarAllowance = 48;

// The size of a first window that shows all of itself on a screen whose usable area (without
// panels and docks) is `usable`: `wanted` when it fits with room for the title bar, else
// shrunk to fit, keeping its shape. An unknown area (not positive) keeps `wanted`.
[[nodiscard]] glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable);

}  // namespace engine
