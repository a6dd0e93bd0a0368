#include "engine/desktop/DesktopApp.h"

#include <cstdlib>
#include <future>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/desktop/BotInput.h"
#include "engine/desktop/FrameTiming.h"
#include "engine/input/Input.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Sound.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/SdlAddressOpener.h"
#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlHaptics.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlSoundOutput.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/setup/EngineSetup.h"

namespace engine {
namespace {

// Video drivers that show a window on a screen. When no display answers, SDL falls back to
// drivers that show nothing (offscreen, dummy), and a game in a window nobody sees would run on
// unnoticed; so unless SDL_VIDEODRIVER asks for a driver, only these are tried.
constexpr const char* kOnScreenVideoDrivers = "x11,wayland";

}  // namespace

DesktopApp::DesktopApp(std::vector<std::string> buildList) {
    PrepareWorld(world_, std::move(buildList));
}

DesktopApp::~DesktopApp() = default;

Status DesktopApp::Run(const DesktopOptions& options) {
    // The world keeps the renderer of the first window's GL context.
    if (window_) {
        return Status::Error("a desktop app runs once");
    }
    if (Status queued = QueueStartScene(world_, options.scene, options.seed); !queued.ok()) {
        return queued;
    }
    if (Status opened = OpenWindow(options); !opened.ok()) {
        return opened;
    }
    SdlInput& input = InstallPlatform(options.bot);
    TakeWindowSize(input);
    if (beforeFirstScene_) {
        beforeFirstScene_();
    }
    // Without vsync, no faster than the display shows frames.
    FrameTiming timing(options.bot, kMaxDelta,
                       window_->vsync() ? 0.0f : 1.0f / static_cast<float>(window_->refreshRate()));
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (!FollowWindow(input) || world_.isQuitting()) {
            break;
        }
        world_.Step(timing.Next());
        window_->Present();
    }
    // Before any SDL subsystem stops.
    sound_->Ready();
    world_.Quit();
    return Status::Ok();
}

Status DesktopApp::OpenWindow(const DesktopOptions& options) {
    sdl::GlWindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fitScreen = options.fitScreen;
    setenv("SDL_VIDEODRIVER", kOnScreenVideoDrivers, /*overwrite=*/0);
    // The font bakes on another core while the window and its context open.
    std::future<gl::FontAtlas> font = std::async(std::launch::async, &gl::FontAtlas::LoadDefault);
    std::string error;
    window_ = sdl::GlWindow::Open(windowOptions, error);
    if (!window_) {
        windowFailed_ = true;
        return Status::Error("cannot open a window: " + error);
    }
    if (windowOpened_) {
        windowOpened_();
    }
    if (launchBackdrop_) {
        window_->PresentColour(*launchBackdrop_);
    }
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(font.get(), error);
    if (!renderer) {
        return Status::Error("cannot draw in the window: " + error);
    }
    InstallRenderer(world_, std::move(renderer));
    return Status::Ok();
}

SdlInput& DesktopApp::InstallPlatform(bool bot) {
    Haptics::Install(world_, SdlHaptics::Open());
    // Last of the SDL subsystems to start: it opens while the first frame is made.
    sound_ = &Sound::Install(world_, SdlSoundOutput::OpenInBackground());
    Clipboard::Install(world_, std::make_unique<SdlClipboard>());
    OpenAddress::Install(world_, std::make_unique<SdlAddressOpener>());
    auto windowInput = std::make_unique<SdlInput>();
    SdlInput& input = *windowInput;
    if (bot) {
        Input::SetSource(world_, makeBot_ ? makeBot_(std::move(windowInput))
                                          : std::make_unique<BotInput>(std::move(windowInput)));
    } else {
        Input::SetSource(world_, std::move(windowInput));
    }
    return input;
}

bool DesktopApp::FollowWindow(SdlInput& input) {
    for (const WindowSignal signal : input.PumpEvents()) {
        switch (signal) {
            case WindowSignal::Quit:
                return false;
            case WindowSignal::Paused:
                world_.SetApplicationPaused(true);
                break;
            case WindowSignal::Resumed:
                world_.SetApplicationPaused(false);
                break;
            case WindowSignal::Resized:
                TakeWindowSize(input);
                break;
        }
    }
    return true;
}

void DesktopApp::TakeWindowSize(SdlInput& input) {
    const glm::ivec2 drawable = window_->drawableSize();
    input.SetWindowSize(window_->windowSize(), drawable);
    Screen::SetResolution(drawable.x, drawable.y);
}

}  // namespace engine
