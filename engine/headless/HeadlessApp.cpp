#include "engine/headless/HeadlessApp.h"

#include <cmath>

#include "engine/core/OptionValues.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/setup/EngineSetup.h"

namespace engine {

std::string HeadlessUsage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "Runs the game without a window: loads a scene and steps frames at a fixed delta.\n"
           "\n"
           "  --scene NAME    scene of the build list to start with (default: the first)\n"
           "  --frames N      number of frames to step (default: 60)\n"
           "  --delta SECONDS length of one frame (default: 1/60)\n"
           "  --seed N        seed of the random numbers (default: random)\n"
           "  --help          show this text\n";
}

HeadlessArguments ParseHeadlessArguments(int argc, const char* const* argv) {
    HeadlessArguments parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (i + 1 >= argc) {
            parsed.error = "unknown option or missing value: " + std::string(option);
            return parsed;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        if (option == "--scene") {
            parsed.options.scene = value;
        } else if (option == "--frames") {
            ok = ParseNumber(value, parsed.options.frames) && parsed.options.frames >= 0;
        } else if (option == "--delta") {
            // from_chars reads "inf" too; an endless frame is no frame length.
            ok = ParseNumber(value, parsed.options.delta) && std::isfinite(parsed.options.delta) &&
                 parsed.options.delta > 0.0f;
        } else if (option == "--seed") {
            std::uint32_t seed = 0;
            ok = ParseNumber(value, seed);
            parsed.options.seed = seed;
        } else {
            parsed.error = "unknown option: " + std::string(option);
            return parsed;
        }
        if (!ok) {
            parsed.error = "bad value for " + std::string(option) + ": " + std::string(value);
            return parsed;
        }
    }
    return parsed;
}

HeadlessApp::HeadlessApp(std::vector<std::string> buildList) {
    RegisterEngineComponents();
    InstallEngineServices(world_);
    input_ = &ScriptedInput::Install(world_);
    world_.SetBuildList(std::move(buildList));
    world_.SetScenePopulator(PopulateSceneFromTemplate);
}

Status HeadlessApp::Run(const HeadlessOptions& options) {
    if (options.seed) {
        Random::Seed(*options.seed);
    }
    const bool queued =
        options.scene.empty() ? world_.LoadScene(0) : world_.LoadScene(options.scene);
    if (!queued) {
        return Status::Error("scene '" + options.scene + "' is not in the build list");
    }
    for (int frame = 0; frame < options.frames; ++frame) {
        world_.Step(options.delta);
    }
    world_.Quit();
    return Status::Ok();
}

}  // namespace engine
