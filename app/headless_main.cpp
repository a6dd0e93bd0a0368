// The game without a window: loads a scene of the build list and steps it headless. On the
// Gameplay scene it plays an attempt and ends with a line on how it went. With --bot the
// careful bot steers; --report levels plays every authored level and generated ones with it
// and writes the level report.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessRun.h"
#include "LevelReport.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/input/Input.h"
#include "game/bot/CarefulBot.h"
#include "game/core/SceneID.h"
#include "game/login/LoginContent.h"
#include "game/loop/GameContent.h"
#include "game/screens/ScreenContent.h"

namespace {

constexpr const char* kBotUsage =
    "\n"
    "  --bot              the careful bot plays the attempt\n"
    "  --report levels    plays levels 1 to 60 and generated levels with the bot and writes\n"
    "                     levels.txt, babies.png and contact-sheet.png\n"
    "  --generated N      generated levels in the report (default: 20)\n"
    "  --out FOLDER       where the report goes (default: the current folder)\n";

}  // namespace

int main(int argc, char** argv) {
    // The bot's and the report's options are taken out before the runner's own are read.
    std::vector<char*> rest;
    bool bot = false;
    LevelReportOptions report;
    bool reporting = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--bot") {
            bot = true;
        } else if (arg == "--report" && i + 1 < argc && std::string_view(argv[i + 1]) == "levels") {
            reporting = true;
            ++i;
        } else if (arg == "--generated" && i + 1 < argc) {
            report.generated = std::atoi(argv[++i]);
        } else if (arg == "--out" && i + 1 < argc) {
            report.folder = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    engine::HeadlessArguments arguments =
        engine::ParseHeadlessArguments(static_cast<int>(rest.size()), rest.data());
    const std::string usage =
        engine::HeadlessUsage(argc > 0 ? argv[0] : "bramo-headless") + kBotUsage;
    if (arguments.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (reporting) {
        return RunLevelReport(report);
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
    if (bot) {
        engine::Input::SetSource(app.world(), std::make_unique<CarefulBot>());
    }
    const HeadlessRun& run = HeadlessRun::Install(app.world());
    if (const engine::Status status = app.Run(arguments.options); !status.ok()) {
        std::fprintf(stderr, "%s\n", status.message().c_str());
        return 1;
    }
    const std::string summary = run.Summary();
    std::printf("%s\n", summary.empty() ? "no attempt was played" : summary.c_str());
    return 0;
}
