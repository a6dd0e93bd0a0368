#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

namespace engine {

// How the headless runner plays.
struct HeadlessOptions {
    // Scene to start with; the first scene of the build list when empty.
    std::string scene;
    int frames = 60;
    float delta = FrameClock::kFixedDelta;
    std::optional<std::uint32_t> seed;
};

struct HeadlessArguments {
    HeadlessOptions options;
    bool help = false;
    // Set when the arguments cannot be used; says why.
    std::string error;
};

// Reads the command line of the game without a window (see HeadlessUsage).
[[nodiscard]] HeadlessArguments ParseHeadlessArguments(int argc, const char* const* argv);
// The text --help prints.
[[nodiscard]] std::string HeadlessUsage(std::string_view program);

}  // namespace engine
