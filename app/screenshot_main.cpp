// Renders one frame of a scene offscreen and writes it as a PNG: the scene is stepped headless
// at a fixed 1/60 s with the GL renderer drawing every frame, and frame N is kept.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "EmptySceneNotice.h"
#include "FrameSheet.h"
#include "MailToasts.h"
#include "OnlineServices.h"
#include "ScreenshotOptions.h"
#include "TemporaryDataFolder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/fields/JsonText.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "game/account/Backend.h"
#include "game/ads/AdContent.h"
#include "game/bot/CarefulBot.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/login/LoginContent.h"
#include "game/login/VerifiedLogin.h"
#include "game/loop/GameContent.h"
#include "game/screens/ScreenContent.h"

namespace {

// The frame captured when none is asked for.
constexpr int kDefaultFrame = 60;
// The frame in which --open screens are asked for.
constexpr std::int64_t kOpenFrame = 4;

// Logs `uid` in with `code` as the login screen does: the backend checks the code and records
// the login, and the game keeps what a verified login keeps (the access code in the credential
// store, where the menu's progress load reads it). False, with the reason, when refused.
bool LogIn(const std::string& uid, const std::string& code, std::string& error) {
    const std::string body = engine::DumpCompact(
        engine::Json{{"uid", uid}, {"code", code}, {"game_name", GameConstanst::GameName}});
    engine::HttpWait check =
        account::Backend::Current().PostJson("/checkAccessCode", body, account::ApiKey::Screen);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!check.PollNow() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const engine::HttpResponse response = check.result();
    if (!response.succeeded() || response.body.find("success") == std::string::npos) {
        error = "the backend did not log in " + uid + " with that access code";
        return false;
    }
    KeepVerifiedLogin(response.body, code);
    return true;
}

// Queues what the options type, tap and press, and the tap that starts a run, each in its
// frame; `height` turns pixels from the top-left into the input's from the bottom-left.
void QueueScriptedInput(const ScreenshotOptions& options, int height,
                        engine::ScriptedInput& input) {
    for (const ScreenshotOptions::Typing& typing : options.typing) {
        input.QueueAt(typing.frame, engine::TextEvent{typing.text});
    }
    for (const ScreenshotOptions::Tap& tap : options.taps) {
        const glm::vec2 point{static_cast<float>(tap.x), static_cast<float>(height - tap.y)};
        input.QueueAt(tap.frame, engine::PointerMoveEvent{point});
        input.QueueAt(tap.frame, engine::PointerButtonEvent{0, true});
        input.QueueAt(tap.frame + 1, engine::PointerButtonEvent{0, false});
    }
    for (const int frame : options.escapes) {
        input.QueueAt(frame, engine::KeyEvent{engine::Key::Escape, true});
        input.QueueAt(frame + 1, engine::KeyEvent{engine::Key::Escape, false});
    }
    if (options.play) {
        // The scene loads in frame 1 and waits for its first tap.
        input.QueueAt(2, engine::PointerButtonEvent{0, true});
        input.QueueAt(3, engine::PointerButtonEvent{0, false});
    }
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    ScreenshotOptions options = ParseScreenshotOptions(argc, argv);
    const std::string usage = ScreenshotUsage(argc > 0 ? argv[0] : "bramo-screenshot");
    if (options.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n\n%s", options.error.c_str(), usage.c_str());
        return 2;
    }
    if (options.user.empty() != options.code.empty()) {
        std::fprintf(stderr, "--user and --code go together\n\n%s", usage.c_str());
        return 2;
    }
    std::string error;
    // Made first, so it goes last: after the app has written its files.
    TemporaryDataFolder data;
    if (!data.Use(error)) {
        return Fail(error);
    }
    if (options.scene.empty()) {
        // What a player sees first, or the run that --play starts.
        options.scene = options.play || options.bot ? RunSceneName() : StartSceneName();
    }
    // The login scene and a logged-in user's menu talk to the backend; the world below goes
    // before it.
    std::optional<OnlineServices> online;
    if (options.scene == StartSceneName() || !options.user.empty()) {
        online.emplace();
    }
    // No display is needed unless the caller asks for another video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    // The window holds the GL context, so it outlives the app whose world owns the renderer.
    const auto window = engine::sdl::GlWindow::Open({.title = "bramo-screenshot",
                                                     .width = options.width,
                                                     .height = options.height,
                                                     .resizable = false,
                                                     .highDpi = false,
                                                     .vsync = false,
                                                     .hidden = true,
                                                     .multisampleInSoftware = true},
                                                    error);
    if (!window) {
        return Fail(error);
    }
    RegisterGameContent();
    RegisterScreenContent();
    RegisterAdContent();
    RegisterLoginContent();
    engine::HeadlessApp app(BuildList());
    if (!options.user.empty()) {
        if (!LogIn(options.user, options.code, error)) {
            return Fail(error);
        }
        if (options.welcome) {
            engine::Preferences::SetInt("Welcome", 1);
        }
    }
    InstallLocalAds(app.world());
    const glm::ivec2 size = window->drawableSize();
    engine::Screen::SetResolution(size.x, size.y);
    auto renderer = engine::GlRenderer::Create(error);
    if (!renderer) {
        return Fail("the renderer cannot run here: " + error);
    }
    engine::InstallRenderer(app.world(), std::move(renderer));
    if (options.level) {
        Profile::Instance()->SetLevel(*options.level);
    }
    InstallEmptySceneNotice(app.world());
    if (online && kMailToastsInThisBuild) {
        online->ShowMailOn(app.world());
    }
    if (options.keys) {
        Profile::Instance()->SetKeyAmount(*options.keys);
    }
    if (options.skinProgress) {
        Profile::Instance()->SetSkinProgress(*options.skinProgress);
    }
    if (options.skin) {
        Profile::Instance()->SetCurrentSkin(*options.skin);
    }
    // Screens open in frame 4, once the start scene and its own screens have loaded and a
    // --play tap has started the run.
    app.world().AddFrameHook(engine::FramePhase::Input, [screens = options.open, &app] {
        if (engine::Time::frameCount() == kOpenFrame) {
            for (const std::string& screen : screens) {
                app.world().LoadScene(screen, engine::LoadSceneMode::Additive);
            }
        }
    });
    // The bot steers and passes on the scripted taps; it starts the run with the --play tap.
    engine::ScriptedInput* input = &app.input();
    if (options.bot) {
        auto scripted = std::make_unique<engine::ScriptedInput>();
        input = scripted.get();
        engine::Input::SetSource(app.world(), std::make_unique<CarefulBot>(std::move(scripted)));
        options.play = true;
    }
    QueueScriptedInput(options, size.y, *input);

    if (options.frames.empty()) {
        options.frames.push_back(kDefaultFrame);
    }
    // Each asked-for frame is read back once it has been drawn, and placed on the sheet.
    const int last = *std::max_element(options.frames.begin(), options.frames.end());
    FrameSheet sheet(size.x, size.y, static_cast<int>(options.frames.size()));
    app.world().AddFrameHook(engine::FramePhase::Render, [&] {
        for (std::size_t k = 0; k < options.frames.size(); ++k) {
            if (engine::Time::frameCount() == options.frames[k]) {
                sheet.Place(static_cast<int>(k), engine::gl::ReadFramebuffer(size.x, size.y));
            }
        }
    });

    engine::HeadlessOptions run;
    run.scene = options.scene;
    run.frames = last;
    run.seed = options.seed;
    if (const engine::Status status = app.Run(run); !status.ok()) {
        return Fail(status.message());
    }
    if (!engine::gl::WritePng(sheet.image(), options.out, error)) {
        return Fail(error);
    }
    std::printf("wrote %s (%dx%d, %zu frame(s), the last %d)\n", options.out.c_str(),
                sheet.image().width, sheet.image().height, options.frames.size(), last);
    return 0;
}
