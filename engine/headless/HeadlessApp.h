#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fields/Status.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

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

HeadlessArguments ParseHeadlessArguments(int argc, const char* const* argv);
std::string HeadlessUsage(std::string_view program);

// A world without window or sound whose scenes come from the build list and the resource
// templates, stepped at a fixed delta.
class HeadlessApp {
public:
    explicit HeadlessApp(std::vector<std::string> buildList);

    [[nodiscard]] World& world() noexcept { return world_; }
    // The scripted input the frames read: what a test or a bot presses and touches.
    [[nodiscard]] ScriptedInput& input() noexcept { return *input_; }

    // Seeds the random numbers, loads the scene, steps the frames and sends the quit
    // notification. Fails when the scene is not in the build list.
    Status Run(const HeadlessOptions& options);

private:
    World world_;
    ScriptedInput* input_;
};

}  // namespace engine
