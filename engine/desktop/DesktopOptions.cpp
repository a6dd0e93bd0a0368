#include "engine/desktop/DesktopOptions.h"

#include <algorithm>
#include <array>

#include "engine/core/OptionValues.h"

namespace engine {
namespace {

// An option with a value, and how its value is read; false when the value is unusable.
struct ValueOption {
    std::string_view name;
    bool (*read)(std::string_view value, DesktopArguments& parsed);
};

constexpr std::array kValueOptions{
    ValueOption{"--scene",
                [](std::string_view value, DesktopArguments& parsed) {
                    parsed.options.scene = value;
                    return !value.empty();
                }},
    ValueOption{"--level",
                [](std::string_view value, DesktopArguments& parsed) {
                    int level = 0;
                    const bool ok = ParseNumber(value, level) && level >= 1;
                    parsed.level = level;
                    return ok;
                }},
    ValueOption{"--size",
                [](std::string_view value, DesktopArguments& parsed) {
                    return ParseSize(value, parsed.options.width, parsed.options.height);
                }},
    ValueOption{"--frames",
                [](std::string_view value, DesktopArguments& parsed) {
                    return ParseNumber(value, parsed.options.frames) && parsed.options.frames >= 1;
                }},
    ValueOption{"--seed",
                [](std::string_view value, DesktopArguments& parsed) {
                    std::uint32_t seed = 0;
                    const bool ok = ParseNumber(value, seed);
                    parsed.options.seed = seed;
                    return ok;
                }},
};

}  // namespace

std::string DesktopUsage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "Plays the game in a window until the window is closed.\n"
           "\n"
           "  --scene NAME    scene of the build list to start with (default: the first)\n"
           "  --level N       saved level to play from (default: the saved one)\n"
           "  --size WxH      window size (default: 540x960)\n"
           "  --frames N      quit after N frames (default: run until the window closes)\n"
           "  --seed N        seed of the random numbers (default: random)\n"
           "  --bot           let a bot play: one tap to start, then steering left and right;\n"
           "                  every frame lasts 1/60 s\n"
           "  --help          show this text\n";
}

DesktopArguments ParseDesktopArguments(int argc, const char* const* argv) {
    DesktopArguments parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (option == "--bot") {
            parsed.options.bot = true;
            continue;
        }
        const auto known =
            std::find_if(kValueOptions.begin(), kValueOptions.end(),
                         [option](const ValueOption& o) { return o.name == option; });
        if (known == kValueOptions.end()) {
            parsed.error = "unknown option: " + std::string(option);
            return parsed;
        }
        if (i + 1 >= argc) {
            parsed.error = "missing value for " + std::string(option);
            return parsed;
        }
        const std::string_view value = argv[++i];
        if (!known->read(value, parsed)) {
            parsed.error = "bad value for " + std::string(option) + ": " + std::string(value);
            return parsed;
        }
    }
    return parsed;
}

}  // namespace engine
