/*
 * Turns the command line of the windowed game into DesktopArguments and holds the text that
 * describes it. Each entry of the table pairs an option's name with a lambda that writes straight
 * into the result; those taking a value return whether it is acceptable. Fields whose option is
 * absent keep their defaults from the header.
 */
#include "engine/desktop/DesktopOptions.h"

#include <array>

#include "engine/core/CommandLine.h"

namespace engine {
namespace {

using Option = CommandOption<DesktopArguments>;

constexpr std::array kOptions{
    Option{"--scene",
           [](std::string_view value, DesktopArguments& parsed) {
               // An empty name is refused, since an empty scene already means the first one of the
               // build list.
               parsed.options.scene = value;
               return !value.empty();
           }},
    Option{"--level",
           [](std::string_view value, DesktopArguments& parsed) {
               int level = 0;
               // Levels start at 1: "0" is stored but returns false, so the bool decides whether
               // it counts.
               const bool ok = ParseNumber(value, level) && level >= 1;
               parsed.level = level;
               return ok;
           }},
    Option{"--size",
           [](std::string_view value, DesktopArguments& parsed) {
               // A size asked for is kept exactly; only the default may shrink to fit the screen.
               parsed.options.fitScreen = false;
               return ParseSize(value, parsed.options.width, parsed.options.height);
           }},
    Option{"--frames",
           [](std::string_view value, DesktopArguments& parsed) {
               // 0 is refused here because that value of the field means no limit.
               return ParseNumber(value, parsed.options.frames) && parsed.options.frames >= 1;
           }},
    Option{"--seed",
           [](std::string_view value, DesktopArguments& parsed) {
               return ParseSeed(value, parsed.options.seed);
           }},
    Option{"--bot", nullptr, [](DesktopArguments& parsed) { parsed.options.bot = true; }},
    Option{"--debug", nullptr, [](DesktopArguments& parsed) { parsed.debug = true; }},
};

}  // namespace

// The options and defaults are spelled out by hand, so a change to the table or to Screen's
// default size must be repeated here.
std::string DesktopUsage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "Plays the game in a window until the window is closed.\n"
           "\n"
           "  --scene NAME    scene of the build list to start with (default: the game's start "
           "scene)\n"
           "  --level N       saved level to play from (default: the saved one)\n"
           "  --size WxH      window size (default: 540x960, smaller on a screen it does not "
           "fit)\n"
           "  --frames N      quit after N frames (default: run until the window closes)\n"
           "  --seed N        seed of the random numbers (default: random)\n"
           "  --bot           let a bot play: one tap to start, then it steers (the game's own\n"
           "                  bot, or a simple left-right weave); every frame lasts 1/60 s\n"
           "  --debug         turn on the game's debug aids (test keys, its own backend's mail\n"
           "                  shown as toasts), as in a debug build\n"
           "  --help          show this text\n";
}

DesktopArguments ParseDesktopArguments(int argc, const char* const* argv) {
    DesktopArguments parsed;
    ParseCommandLine(argc, argv, kOptions, parsed);
    return parsed;
}

}  // namespace engine
