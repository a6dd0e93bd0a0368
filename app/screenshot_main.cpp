// Renders one frame of a scene offscreen and writes it as a PNG: the scene is stepped headless
// at a fixed 1/60 s with the GL renderer drawing every frame, and frame N is kept.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EmptySceneNotice.h"
#include "OnlineServices.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/login/LoginContent.h"
#include "game/loop/GameContent.h"
#include "game/screens/ScreenContent.h"

namespace {

struct ScreenshotOptions {
    std::string scene;
    int frame = 60;
    int width = 540;
    int height = 960;
    std::optional<int> level;
    std::optional<std::uint32_t> seed;
    bool play = false;
    // Screens opened over the start scene once it has loaded, in order.
    std::vector<std::string> open;
    // Clicks: screen pixel (from the top-left) and frame.
    struct Tap {
        int x = 0;
        int y = 0;
        int frame = 0;
    };
    std::vector<Tap> taps;
    std::optional<int> keys;
    std::optional<float> skinProgress;
    // The user the online screens show, as a login would leave it.
    std::string user;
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
           "  --scene NAME    scene of the build list to start with (default: Gameplay)\n"
           "  --frame N       frame to capture, counted from 1 (default: 60)\n"
           "  --size WxH      picture size in pixels (default: 540x960)\n"
           "  --level N       saved level the profile holds before the scene loads\n"
           "  --seed N        seed of the random numbers (default: random)\n"
           "  --play          tap once after the scene loads, as a player starting a run does\n"
           "  --open NAME     open the screen NAME over the scene in frame 4 (repeatable)\n"
           "  --tap X,Y@F     click at pixel X,Y (from the top-left) in frame F (repeatable)\n"
           "  --keys N        keys the profile holds before the scene loads\n"
           "  --skin-progress V  skin bar (0 to 1) the profile holds before the scene loads\n"
           "  --user UID      logged in as UID: the game's own backend runs in the data folder\n"
           "                  (BRAMO_DATA_DIR/backend) and the main menu shows this user\n"
           "  --welcome       with --user: the welcome panel of a fresh login is due\n"
           "  --out FILE.png  where to write the picture (default: screenshot.png)\n"
           "  --help          show this text\n"
           "\n"
           "Unless BRAMO_DATA_DIR is set, the run uses a fresh temporary data folder, removed\n"
           "at the end, so the player's own save is neither read nor changed.\n";
}

using Option = engine::CommandOption<ScreenshotOptions>;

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
               return engine::ParseNumber(value, parsed.frame) && parsed.frame >= 1;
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
    Option{"--welcome", nullptr, [](ScreenshotOptions& parsed) { parsed.welcome = true; }},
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
};

// A temporary data folder, removed with everything in it when the run is over.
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

    // Points the data folder at a new temporary one unless the caller chose one.
    bool Use(std::string& error) {
        if (std::getenv("BRAMO_DATA_DIR") != nullptr) {
            return true;
        }
        char folder[] = "/tmp/bramo-screenshot-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            error = "no temporary data folder could be made";
            return false;
        }
        folder_ = folder;
        setenv("BRAMO_DATA_DIR", folder, 1);
        return true;
    }

private:
    std::filesystem::path folder_;
};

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
    std::string error;
    // Made first, so it goes last: after the app has written its files.
    TemporaryDataFolder data;
    if (!data.Use(error)) {
        return Fail(error);
    }
    if (options.scene.empty()) {
        options.scene = StartSceneName();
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
                                                     .hidden = true},
                                                    error);
    if (!window) {
        return Fail(error);
    }
    RegisterGameContent();
    RegisterScreenContent();
    RegisterLoginContent();
    // Made before the app, so it stops after the app's requests are gone.
    std::optional<OnlineServices> online;
    if (!options.user.empty()) {
        online.emplace();
    }
    engine::HeadlessApp app(BuildList());
    if (!options.user.empty()) {
        engine::Preferences::SetString("Global_UID", options.user);
        if (options.welcome) {
            engine::Preferences::SetInt("Welcome", 1);
        }
    }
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
    if (options.keys) {
        Profile::Instance()->SetKeyAmount(*options.keys);
    }
    if (options.skinProgress) {
        Profile::Instance()->SetSkinProgress(*options.skinProgress);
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
    for (const ScreenshotOptions::Tap& tap : options.taps) {
        const glm::vec2 point{static_cast<float>(tap.x), static_cast<float>(size.y - tap.y)};
        app.input().QueueAt(tap.frame, engine::PointerMoveEvent{point});
        app.input().QueueAt(tap.frame, engine::PointerButtonEvent{0, true});
        app.input().QueueAt(tap.frame + 1, engine::PointerButtonEvent{0, false});
    }
    if (options.play) {
        // The scene loads in frame 1 and waits for its first tap.
        app.input().QueueAt(2, engine::PointerButtonEvent{0, true});
        app.input().QueueAt(3, engine::PointerButtonEvent{0, false});
    }

    engine::HeadlessOptions run;
    run.scene = options.scene;
    run.frames = options.frame;
    run.seed = options.seed;
    if (const engine::Status status = app.Run(run); !status.ok()) {
        return Fail(status.message());
    }
    const engine::gl::PixelImage image = engine::gl::ReadFramebuffer(size.x, size.y);
    if (!engine::gl::WritePng(image, options.out, error)) {
        return Fail(error);
    }
    std::printf("wrote %s (%dx%d, frame %d)\n", options.out.c_str(), size.x, size.y, options.frame);
    return 0;
}
