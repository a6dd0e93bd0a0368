// The game without a window: loads a scene of the build list and steps it headless.

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessApp.h"
#include "game/core/SceneID.h"

int main(int argc, char** argv) {
    const engine::HeadlessArguments arguments = engine::ParseHeadlessArguments(argc, argv);
    const std::string usage = engine::HeadlessUsage(argc > 0 ? argv[0] : "bramo-headless");
    if (arguments.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "%s\n\n%s", arguments.error.c_str(), usage.c_str());
        return 2;
    }
    engine::HeadlessApp app(BuildList());
    if (const engine::Status status = app.Run(arguments.options); !status.ok()) {
        std::fprintf(stderr, "%s\n", status.message().c_str());
        return 1;
    }
    const engine::World& world = app.world();
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        const engine::Scene& scene = *world.GetSceneAt(i);
        engine::log::Info("scene '{}' ({} root objects) after {} frames", scene.name(),
                          scene.rootCount(), world.clock().frameCount);
    }
    return 0;
}
