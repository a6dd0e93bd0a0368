// Renders one frame of a scene offscreen and writes it as a PNG: the scene is stepped headless
// at a fixed 1/60 s with the GL renderer drawing every frame, and frame N is kept.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "EmptySceneNotice.h"
#include "FrameSheet.h"
#include "MailToasts.h"
#include "OnlineServices.h"
#include "engine/core/CommandLine.h"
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
#include "game/core/AssetManager.h"
#include "game/core/PlayerSkin.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/login/LoginContent.h"
#include "game/login/VerifiedLogin.h"
#include "game/loop/GameContent.h"
#include "game/screens/ScreenContent.h"

namespace {

struct ScreenshotOptions {
    std::string scene;
    // Frames to capture, counted from 1; several make a contact sheet of them in a row.
    std::vector<int> frames;
    int width = 540;
    int height = 960;
    std::optional<int> level;
    std::optional<std::uint32_t> seed;
    bool play = false;
    // The careful bot plays the run (it taps to start by itself).
    bool bot = false;
    // Screens opened over the start scene once it has loaded, in order.
    std::vector<std::string> open;
    // Clicks: screen pixel (from the top-left) and frame.
    struct Tap {
        int x = 0;
        int y = 0;
        int frame = 0;
    };
    std::vector<Tap> taps;
    // Text typed into the focused field in a frame.
    struct Typing {
        std::string text;
        int frame = 0;
    };
    std::vector<Typing> typing;
    // Frames in which Escape is pressed.
    std::vector<int> escapes;
    std::optional<int> keys;
    std::optional<float> skinProgress;
    std::optional<PlayerSkin> skin;
    // The user the online screens show and the access code that logs them in, kept as a
    // login keeps them.
    std::string user;
    std::string code;
    bool welcome = false;
    std::string out = "screenshot.png";
    bool help = false;
    // Set when the arguments cannot be used; says why.
    std::string error;
};

std::string Usage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "Renders frame N of a scene offscreen (no display needed) and writes it as a PNG.\n"
           "\n"
           "  --scene NAME    scene of the build list to start with (default: FirebaseLogin, the\n"
           "                  game's start scene; Gameplay with --play or --bot)\n"
           "  --frame N       frame to capture, counted from 1 (default: 60); repeated, the\n"
           "                  frames go side by side into one contact sheet\n"
           "  --size WxH      picture size in pixels (default: 540x960)\n"
           "  --level N       saved level the profile holds before the scene loads\n"
           "  --seed N        seed of the random numbers (default: random)\n"
           "  --play          tap once after the scene loads, as a player starting a run does\n"
           "  --bot           the careful bot plays the run\n"
           "  --open NAME     open the screen NAME over the scene in frame 4 (repeatable)\n"
           "  --tap X,Y@F     click at pixel X,Y (from the top-left) in frame F (repeatable)\n"
           "  --type TEXT@F   type TEXT into the focused field in frame F (repeatable)\n"
           "  --escape F      press Escape in frame F (repeatable; during a run it pauses)\n"
           "  --keys N        keys the profile holds before the scene loads\n"
           "  --skin-progress V  skin bar (0 to 1) the profile holds before the scene loads\n"
           "  --skin NAME     skin the babies wear (Default, Boxer, Thief, Chef, Cyclist, Mime,\n"
           "                  Janitor)\n"
           "  --user UID      logged in as UID: the game's own backend runs in the data folder\n"
           "                  (BRAMO_DATA_DIR/backend) and the main menu shows this user\n"
           "  --code CODE     with --user: the user's access code (from the mail the backend\n"
           "                  sent); the backend checks it and records the login\n"
           "  --welcome       with --user: the welcome panel of a fresh login is due\n"
           "  --out FILE.png  where to write the picture (default: screenshot.png)\n"
           "  --help          show this text\n"
           "\n"
           "Unless BRAMO_DATA_DIR and BRAMO_CONFIG_DIR are set, the run uses fresh temporary\n"
           "data and settings folders, removed at the end, so the player's own save and\n"
           "preferences are neither read nor changed. Starting on the\n"
           "login scene, it talks to the backend as the game does (its own on 127.0.0.1 unless\n"
           "one is configured); a debug build shows that backend's mail as toasts.\n";
}

using Option = engine::CommandOption<ScreenshotOptions>;

// The frame captured when none is asked for.
constexpr int kDefaultFrame = 60;
// The frame in which --open screens are asked for.
constexpr std::int64_t kOpenFrame = 4;

constexpr std::array kOptions{
    Option{"--scene",
           [](std::string_view value, ScreenshotOptions& parsed) {
               parsed.scene = value;
               return true;
           }},
    Option{"--frame",
           [](std::string_view value, ScreenshotOptions& parsed) {
               int frame = 0;
               const bool ok = engine::ParseNumber(value, frame) && frame >= 1;
               parsed.frames.push_back(frame);
               return ok;
           }},
    Option{"--size",
           [](std::string_view value, ScreenshotOptions& parsed) {
               return engine::ParseSize(value, parsed.width, parsed.height);
           }},
    Option{"--level",
           [](std::string_view value, ScreenshotOptions& parsed) {
               int level = 0;
               const bool ok = engine::ParseNumber(value, level) && level >= 1;
               parsed.level = level;
               return ok;
           }},
    Option{"--seed",
           [](std::string_view value, ScreenshotOptions& parsed) {
               return engine::ParseSeed(value, parsed.seed);
           }},
    Option{"--out",
           [](std::string_view value, ScreenshotOptions& parsed) {
               parsed.out = value;
               return !value.empty();
           }},
    Option{"--play", nullptr, [](ScreenshotOptions& parsed) { parsed.play = true; }},
    Option{"--user",
           [](std::string_view value, ScreenshotOptions& parsed) {
               parsed.user = value;
               return !value.empty();
           }},
    Option{"--code",
           [](std::string_view value, ScreenshotOptions& parsed) {
               parsed.code = value;
               return !value.empty();
           }},
    Option{"--welcome", nullptr, [](ScreenshotOptions& parsed) { parsed.welcome = true; }},
    Option{"--bot", nullptr, [](ScreenshotOptions& parsed) { parsed.bot = true; }},
    Option{"--open",
           [](std::string_view value, ScreenshotOptions& parsed) {
               parsed.open.emplace_back(value);
               return !value.empty();
           }},
    Option{"--tap",
           [](std::string_view value, ScreenshotOptions& parsed) {
               const auto comma = value.find(',');
               const auto at = value.find('@');
               ScreenshotOptions::Tap tap;
               const bool ok =
                   comma != std::string_view::npos && at != std::string_view::npos && comma < at &&
                   engine::ParseNumber(value.substr(0, comma), tap.x) &&
                   engine::ParseNumber(value.substr(comma + 1, at - comma - 1), tap.y) &&
                   engine::ParseNumber(value.substr(at + 1), tap.frame) && tap.frame >= 1;
               parsed.taps.push_back(tap);
               return ok;
           }},
    Option{"--type",
           [](std::string_view value, ScreenshotOptions& parsed) {
               const auto at = value.rfind('@');
               ScreenshotOptions::Typing typing;
               const bool ok = at != std::string_view::npos && at > 0 &&
                               engine::ParseNumber(value.substr(at + 1), typing.frame) &&
                               typing.frame >= 1;
               typing.text = value.substr(0, ok ? at : 0);
               parsed.typing.push_back(typing);
               return ok;
           }},
    Option{"--escape",
           [](std::string_view value, ScreenshotOptions& parsed) {
               int frame = 0;
               const bool ok = engine::ParseNumber(value, frame) && frame >= 1;
               parsed.escapes.push_back(frame);
               return ok;
           }},
    Option{"--keys",
           [](std::string_view value, ScreenshotOptions& parsed) {
               int keys = 0;
               const bool ok = engine::ParseNumber(value, keys) && keys >= 0;
               parsed.keys = keys;
               return ok;
           }},
    Option{"--skin-progress",
           [](std::string_view value, ScreenshotOptions& parsed) {
               float progress = 0.0f;
               const bool ok = engine::ParseNumber(value, progress);
               parsed.skinProgress = progress;
               return ok;
           }},
    Option{"--skin",
           [](std::string_view value, ScreenshotOptions& parsed) {
               for (int k = static_cast<int>(PlayerSkin::Default);
                    k <= static_cast<int>(PlayerSkin::Janitor); ++k) {
                   if (AssetManager::SkinName(static_cast<PlayerSkin>(k)) == value) {
                       parsed.skin = static_cast<PlayerSkin>(k);
                       return true;
                   }
               }
               return false;
           }},
};

// Temporary data and settings folders, removed with everything in them when the run is over.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() = default;
    ~TemporaryDataFolder() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    // Points the data folder, and the settings folder that holds the preferences, at new
    // temporary ones unless the caller chose them.
    bool Use(std::string& error) {
        return UseFor("BRAMO_DATA_DIR", "data", error) &&
               UseFor("BRAMO_CONFIG_DIR", "settings", error);
    }

private:
    bool UseFor(const char* variable, const char* name, std::string& error) {
        if (std::getenv(variable) != nullptr) {
            return true;
        }
        if (folder_.empty()) {
            char folder[] = "/tmp/bramo-screenshot-XXXXXX";
            if (mkdtemp(folder) == nullptr) {
                error = "no temporary data folder could be made";
                return false;
            }
            folder_ = folder;
        }
        const std::filesystem::path chosen = folder_ / name;
        setenv(variable, chosen.c_str(), 1);
        return true;
    }

    std::filesystem::path folder_;
};

// Logs `uid` in with `code` as the login screen does: the backend checks the code and records
// the login, and the game keeps what a verified login keeps (the access code in the credential
// store, where the menu's progress load reads it). False, with the reason, when refused.
bool LogIn(const std::string& uid, const std::string& code, std::string& error) {
    const std::string body =
        engine::DumpCompact(engine::Json{{"uid", uid}, {"code", code}, {"game_name", "bramo"}});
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

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    ScreenshotOptions options;
    engine::ParseCommandLine(argc, argv, kOptions, options);
    const std::string usage = Usage(argc > 0 ? argv[0] : "bramo-screenshot");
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
    // The start scene loads in frame 1 and opens what it opens in frame 2; screens asked for
    // open in frame 3.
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
    for (const ScreenshotOptions::Typing& typing : options.typing) {
        input->QueueAt(typing.frame, engine::TextEvent{typing.text});
    }
    for (const ScreenshotOptions::Tap& tap : options.taps) {
        const glm::vec2 point{static_cast<float>(tap.x), static_cast<float>(size.y - tap.y)};
        input->QueueAt(tap.frame, engine::PointerMoveEvent{point});
        input->QueueAt(tap.frame, engine::PointerButtonEvent{0, true});
        input->QueueAt(tap.frame + 1, engine::PointerButtonEvent{0, false});
    }
    for (const int frame : options.escapes) {
        input->QueueAt(frame, engine::KeyEvent{engine::Key::Escape, true});
        input->QueueAt(frame + 1, engine::KeyEvent{engine::Key::Escape, false});
    }
    if (options.play) {
        // The scene loads in frame 1 and waits for its first tap.
        input->QueueAt(2, engine::PointerButtonEvent{0, true});
        input->QueueAt(3, engine::PointerButtonEvent{0, false});
    }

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
