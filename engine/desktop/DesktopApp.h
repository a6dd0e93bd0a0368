#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/World.h"
#include "engine/desktop/DesktopOptions.h"
#include "engine/fields/Status.h"

namespace engine {

class DeferredSoundOutput;
class InputSource;
class SdlInput;
namespace sdl {
class GlWindow;
}

// The game in a window: a world whose scenes come from the build list and the resource
// templates, drawn with OpenGL, heard through SDL's audio (silent when no audio device opens),
// with rumble on game controllers and the mouse, touches and keys as its input.
//
// Each frame takes the window's events (closing the window quits; losing the focus or being
// minimised pauses the app; a new size changes the screen), steps the world by the real time
// the last frame took (at most kMaxDelta; the bot's frames all last the fixed delta and keep
// pace with real time) and shows the frame.
class DesktopApp {
public:
    // The longest frame: a stall (a dragged window, a debugger) does not make the game jump.
    static constexpr float kMaxDelta = 0.1f;

    explicit DesktopApp(std::vector<std::string> buildList);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    [[nodiscard]] World& world() noexcept { return world_; }

    // Makes the input of --bot around the window's input; the simple left-right BotInput
    // unless a game gives its own.
    using BotMaker = std::function<std::unique_ptr<InputSource>(std::unique_ptr<InputSource>)>;
    void SetBotMaker(BotMaker makeBot) { makeBot_ = std::move(makeBot); }
    // Runs once the window and its GL context are open, before the renderer is made: the
    // place to start work on other threads that loads libraries, which would otherwise hold up
    // the GL driver's own loading (loading a library takes the dynamic loader's one lock).
    void SetWindowOpened(std::function<void()> opened) { windowOpened_ = std::move(opened); }
    // Runs once the window and the platform services are up, right before the first scene
    // loads: the place to wait for start-up work that ran on other threads meanwhile.
    void SetBeforeFirstScene(std::function<void()> prepare) {
        beforeFirstScene_ = std::move(prepare);
    }
    // The colour the first scene opens on, its backdrop: shown as the window's first frame as
    // soon as its context is up, while the renderer and the scene load, as a phone shows a
    // launch screen. Without one, the first frame is the scene's.
    void SetLaunchBackdrop(const glm::vec4& colour) { launchBackdrop_ = colour; }

    // Seeds the random numbers, opens the window, loads the scene and plays until the window
    // closes, the game quits or the frames are done; then sends the quit notification. Fails
    // when the scene is not in the build list or no window or renderer can be made. A window
    // needs a display unless SDL_VIDEODRIVER names a driver (offscreen, for one). Runs once.
    Status Run(const DesktopOptions& options);
    // Whether Run failed because no window could be opened (no display, for instance).
    [[nodiscard]] bool windowFailed() const noexcept { return windowFailed_; }

private:
    Status OpenWindow(const DesktopOptions& options);
    // Installs sound, haptics and input; returns the input that pumps the window's events.
    SdlInput& InstallPlatform(bool bot);
    // Acts on the window's signals; false once the window asked to quit.
    bool FollowWindow(SdlInput& input);
    // Gives the input and the screen the window's current sizes.
    void TakeWindowSize(SdlInput& input);

    // Declared before the world, so that the world (and the renderer it holds) is destroyed
    // while the window's GL context still exists.
    std::unique_ptr<sdl::GlWindow> window_;
    World world_;
    bool windowFailed_ = false;
    // The world's sound output, opening on its own thread at first.
    DeferredSoundOutput* sound_ = nullptr;
    BotMaker makeBot_;
    std::function<void()> windowOpened_;
    std::function<void()> beforeFirstScene_;
    std::optional<glm::vec4> launchBackdrop_;
};

}  // namespace engine
