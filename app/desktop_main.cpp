// The game in a window: loads a scene of the build list and plays it until the window closes.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "EmptySceneNotice.h"
#include "MailToasts.h"
#include "OnlineServices.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/DesktopOptions.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/secret/DesktopCredentialStore.h"
#include "game/account/BackendSettings.h"
#include "game/account/Credentials.h"
#include "game/ads/AdContent.h"
#include "game/bot/CarefulBot.h"
#include "game/chain/Character.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/login/LoginContent.h"
#include "game/login/LoginWidgets.h"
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

// Where the game keeps the player's files on this machine, for --help.
std::string FilesHelp() {
    engine::DataFolderPaths paths;
    if (const engine::Status resolved = engine::ResolveDataFolderPaths(paths); !resolved.ok()) {
        return "\nFiles: none can be kept (" + resolved.message() + ").\n";
    }
    const auto in = [](const std::filesystem::path& folder, std::string_view name) {
        return (folder / name).string();
    };
    return fmt::format(
        "\nFiles:\n"
        "  save (progress, gems, skins)  {}\n"
        "  settings (sound, login)       {}\n"
        "  backend settings (optional)   {}\n"
        "  stored login                  the desktop's keyring, else {}\n"
        "  embedded backend's data       {}\n"
        "BRAMO_DATA_DIR and BRAMO_CONFIG_DIR move the data and settings folders.\n",
        in(paths.data, Profile::SAVE_NAME), in(paths.settings, engine::PreferenceStore::kFileName),
        in(paths.settings, account::kBackendSettingsFile),
        in(paths.data, engine::FileCredentialStore::kFileName), in(paths.data, "backend"));
}

}  // namespace

int main(int argc, char** argv) {
    engine::DesktopArguments arguments = engine::ParseDesktopArguments(argc, argv);
    const std::string usage = engine::DesktopUsage(argc > 0 ? argv[0] : "bramo");
    if (arguments.help) {
        std::fputs((usage + FilesHelp()).c_str(), stdout);
        return 0;
    }
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "%s\n\n%s", arguments.error.c_str(), usage.c_str());
        return 2;
    }
    if (arguments.options.scene.empty()) {
        // A player starts by logging in; the bot is there to play a run.
        arguments.options.scene = arguments.options.bot ? RunSceneName() : StartSceneName();
    }
    const bool startsLoggingIn = arguments.options.scene == StartSceneName();
    RegisterGameContent();
    RegisterLoginContent();
    std::future<std::unique_ptr<OnlineServices>> starting;
    std::future<engine::CredentialStoreChoice> choosingCredentials;
    std::unique_ptr<OnlineServices> online;
    RegisterScreenContent();
    RegisterAdContent();
    engine::DesktopApp app(BuildList());
    if (startsLoggingIn) {
        // The login screen's ground shows while it loads.
        app.SetLaunchBackdrop(login_look::kGround);
    }
    InstallLocalAds(app.world());
    InstallEmptySceneNotice(app.world());
    const bool showMail = arguments.debug || kMailToastsInThisBuild;
    // The backend the settings name, or the embedded one, made ready while the renderer and
    // the platform services start and waited for before the first scene. It starts once the
    // window is open: the HTTP client loads libcurl, which would hold up the GL driver's loading.
    // The credential store is chosen beside them: asking the session bus for a Secret Service
    // loads libsecret with GLib and can wait for an answer up to the probe's timeout.
    app.SetWindowOpened([&starting, &choosingCredentials] {
        starting =
            std::async(std::launch::async, [] { return std::make_unique<OnlineServices>(); });
        choosingCredentials =
            std::async(std::launch::async, [] { return engine::OpenDesktopCredentialStore(); });
    });
    app.SetBeforeFirstScene([&] {
        account::Credentials::Install(app.world(), choosingCredentials.get().store);
        online = starting.get();
        if (showMail) {
            online->ShowMailOn(app.world());
        }
    });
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
