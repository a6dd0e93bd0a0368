// The game without a window: loads a scene of the build list and steps it headless. On the
// Gameplay scene it plays an attempt and ends with a line on how it went.

#include <cstdio>
#include <string>

#include "HeadlessRun.h"
#include "engine/headless/HeadlessApp.h"
#include "game/core/SceneID.h"
#include "game/login/LoginContent.h"
#include "game/loop/GameContent.h"
#include "game/screens/ScreenContent.h"

int main(int argc, char** argv) {
    engine::HeadlessArguments arguments = engine::ParseHeadlessArguments(argc, argv);
    const std::string usage = engine::HeadlessUsage(argc > 0 ? argv[0] : "bramo-headless");
    if (arguments.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "%s\n\n%s", arguments.error.c_str(), usage.c_str());
        return 2;
    }
    if (arguments.options.scene.empty()) {
        arguments.options.scene = StartSceneName();
    }
    RegisterGameContent();
    RegisterScreenContent();
    RegisterLoginContent();
    engine::HeadlessApp app(BuildList());
    const HeadlessRun& run = HeadlessRun::Install(app.world());
    if (const engine::Status status = app.Run(arguments.options); !status.ok()) {
        std::fprintf(stderr, "%s\n", status.message().c_str());
        return 1;
    }
    const std::string summary = run.Summary();
    std::printf("%s\n", summary.empty() ? "no attempt was played" : summary.c_str());
    return 0;
}
