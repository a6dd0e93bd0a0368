#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Screen.h"

namespace engine {

// How the desktop runner plays.
struct DesktopOptions {
    // Scene to start with; the first scene of the build list when empty.
    std::string scene;
    // Size of the window in screen coordinates.
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    // The size may shrink (keeping its shape) so that the window fits its screen; a size
    // given on the command line is kept as it is.
    bool fitScreen = true;
    // Frames to run before quitting; 0 runs until the window is closed.
    int frames = 0;
    std::optional<std::uint32_t> seed;
    // The bot plays, and every frame lasts the fixed delta so that a seeded run repeats itself.
    bool bot = false;
};

struct DesktopArguments {
    DesktopOptions options;
    // Saved level to play; the game stores it before the first scene loads.
    std::optional<int> level;
    // The game's debug aids are on, as in a debug build.
    bool debug = false;
    bool help = false;
    // Set when the arguments cannot be used; says why.
    std::string error;
};

// Reads the command line of the windowed game (see DesktopUsage).
[[nodiscard]] DesktopArguments ParseDesktopArguments(int argc, const char* const* argv);
// The text --help prints.
[[nodiscard]] std::string DesktopUsage(std::string_view program);

}  // namespace engine
