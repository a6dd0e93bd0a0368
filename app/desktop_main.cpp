// The game in a window: loads a scene of the build list and plays it until the window closes.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "EmptySceneNotice.h"
#include "OnlineServices.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/DesktopOptions.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/secret/DesktopCredentialStore.h"
#include "game/account/Credentials.h"
#include "game/bot/CarefulBot.h"
#include "game/chain/Character.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/login/LoginContent.h"
#include "game/loop/GameContent.h"
#include "game/screens/ScreenContent.h"

namespace {

// What to do on a machine with no screen.
constexpr const char* kNoDisplayHelp =
    "There is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
    "To see the game without a screen, render a frame offscreen:\n"
    "  SDL_VIDEODRIVER=offscreen build/release/app/bramo-screenshot --scene Gameplay "
    "--frame 120 --out shot.png\n"
    "or step it with no window at all:\n"
    "  build/release/app/bramo-headless --scene Gameplay --frames 600\n";

bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    engine::DesktopArguments arguments = engine::ParseDesktopArguments(argc, argv);
    const std::string usage = engine::DesktopUsage(argc > 0 ? argv[0] : "bramo");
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
    RegisterLoginContent();
    // Before the first scene: the backend the settings name, or the embedded one.
    const OnlineServices online;
    RegisterScreenContent();
    engine::DesktopApp app(BuildList());
    account::Credentials::Install(app.world(), engine::OpenDesktopCredentialStore().store);
    InstallEmptySceneNotice(app.world());
    engine::DeviceInfo::InstallResolver(app.world(),
                                        std::make_unique<engine::SystemHostResolver>());
    engine::OpenNetworkSettingsOnStartActivity(app.world(), engine::SystemProgramFolders());
    app.SetBotMaker([](std::unique_ptr<engine::InputSource> window) {
        return std::make_unique<CarefulBot>(std::move(window));
    });
    if (arguments.debug) {
        Character::SetTestKeys(app.world(), true);
    }
    if (arguments.level) {
        // The profile survives scene loads, so the first scene already plays this level.
        Profile::Instance()->SetLevel(*arguments.level);
    }
    if (const engine::Status status = app.Run(arguments.options); !status.ok()) {
        std::fprintf(stderr, "%s\n", status.message().c_str());
        if (app.windowFailed() && !HasDisplay()) {
            std::fputs(kNoDisplayHelp, stderr);
        }
        return 1;
    }
    return 0;
}
