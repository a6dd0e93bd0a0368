/*
 * Builds a world driven by scripted input, queues its start scene, steps a fixed number of frames
 * and quits.
 */
#include "engine/headless/HeadlessApp.h"

#include <utility>

#include "engine/setup/EngineSetup.h"

namespace engine {

HeadlessApp::HeadlessApp(std::vector<std::string> buildList) {
    PrepareWorld(world_, std::move(buildList));
    input_ = &ScriptedInput::Install(world_);
}

Status HeadlessApp::Run(const HeadlessOptions& options) {
    // A scene that cannot be queued ends the run before any step or Quit.
    if (Status queued = QueueStartScene(world_, options.scene, options.seed); !queued.ok()) {
        return queued;
    }
    for (int frame = 0; frame < options.frames; ++frame) {
        world_.Step(options.delta);
    }
    world_.Quit();
    return Status::Ok();
}

}  // namespace engine
