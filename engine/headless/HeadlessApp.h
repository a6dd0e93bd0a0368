#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fields/Status.h"
#include "engine/headless/HeadlessOptions.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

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
