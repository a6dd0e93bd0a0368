/*
 * Turns the runner's command line into HeadlessArguments through a table that pairs each option
 * name with a function storing its value. Such a function answers false for a value it refuses,
 * and ParseCommandLine applies the table to a result that starts from the defaults. The usage text
 * is written out by hand, so a changed option or default has to be changed there as well.
 */
#include "engine/headless/HeadlessOptions.h"

#include <array>
#include <cmath>

#include "engine/core/CommandLine.h"

namespace engine {
namespace {

using Option = CommandOption<HeadlessArguments>;

constexpr std::array kOptions{
    Option{"--scene",
           [](std::string_view value, HeadlessArguments& parsed) {
               parsed.options.scene = value;
               return true;
           }},
    Option{"--frames",
           [](std::string_view value, HeadlessArguments& parsed) {
               // Zero passes: the run then queues its scene, steps nothing and quits. The range is
               // tested on the stored number, so a negative one is refused after the field was
               // written.
               return ParseNumber(value, parsed.options.frames) && parsed.options.frames >= 0;
           }},
    // from_chars reads "inf" too; an endless frame is no frame length.
    Option{"--delta",
           [](std::string_view value, HeadlessArguments& parsed) {
               return ParseNumber(value, parsed.options.delta) &&
                      std::isfinite(parsed.options.delta) && parsed.options.delta > 0.0f;
           }},
    Option{"--seed",
           [](std::string_view value, HeadlessArguments& parsed) {
               return ParseSeed(value, parsed.options.seed);
           }},
};

}  // namespace

std::string HeadlessUsage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "Runs the game without a window: loads a scene and steps frames at a fixed delta.\n"
           "\n"
           "  --scene NAME    scene of the build list to start with (default: Gameplay, where an\n"
           "                  attempt is played)\n"
           "  --frames N      number of frames to step (default: 60)\n"
           "  --delta SECONDS length of one frame (default: 1/60)\n"
           "  --seed N        seed of the random numbers (default: random)\n"
           "  --help          show this text\n";
}

HeadlessArguments ParseHeadlessArguments(int argc, const char* const* argv) {
    HeadlessArguments parsed;
    ParseCommandLine(argc, argv, kOptions, parsed);
    return parsed;
}

}  // namespace engine
