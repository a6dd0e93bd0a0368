#include "engine/platform/sdl/GlWindow.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/platform/WindowFit.h"
#include "engine/render/gl/SoftwareRasteriser.h"

namespace engine::sdl {
namespace {

// The window flags the options ask for, hidden where `hidden` says.
Uint32 WindowFlags(const GlWindowOptions& options, bool hidden) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return flags;
}

// Asks for an OpenGL 3.3 core context with a depth buffer and `multisamples` samples per
// pixel (none for 0 or 1) for the next window.
void RequestCoreContext(int multisamples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 1 ? multisamples : 0);
}

// The window, hidden where `hidden` says, and its context with `samples` samples per pixel,
// or without any where the driver offers none; both null when neither opens. The context is
// made current.
std::pair<SDL_Window*, SDL_GLContext> CreateWindowAndContext(const GlWindowOptions& options,
                                                             glm::ivec2 size, int samples,
                                                             bool hidden) {
    for (const int tried : {samples, 0}) {
        RequestCoreContext(tried);
        SDL_Window* window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.x, size.y, WindowFlags(options, hidden));
        if (window != nullptr) {
            if (SDL_GLContext context = SDL_GL_CreateContext(window); context != nullptr) {
                SDL_GL_MakeCurrent(window, context);
                return {window, context};
            }
            SDL_DestroyWindow(window);
        }
        if (tried <= 1) {
            break;
        }
    }
    return {nullptr, nullptr};
}

// The size to open with: the one asked for, fitted to the first screen's usable area when
// the options say so. Centred windows open on the first screen.
glm::ivec2 OpeningSize(const GlWindowOptions& options) {
    const glm::ivec2 wanted{options.width, options.height};
    SDL_Rect usable{};
    if (!options.fitScreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return wanted;
    }
    const glm::ivec2 fitted = FitWindowSize(wanted, {usable.w, usable.h});
    if (fitted != wanted) {
        log::Info("window: {}x{} does not fit the screen's {}x{}; opening at {}x{}", wanted.x,
                  wanted.y, usable.w, usable.h, fitted.x, fitted.y);
    }
    return fitted;
}

// Whether this machine shows programs a graphics processor: a DRM render node, or the device
// of NVIDIA's own driver. Where none shows, Mesa can only draw in software. Assumed so
// elsewhere than on Linux.
bool ShowsGraphicsProcessor() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
#else
    return true;
#endif
}

// The window and its context, with the options' samples unless they are kept off software
// contexts and this one draws in software. A software rasteriser pays more for making a
// multisampled context than for the rest of the start-up, so where no graphics processor
// shows, the window opens hidden and without samples first, and again with them only if its
// context draws on a graphics processor after all.
std::pair<SDL_Window*, SDL_GLContext> CreateWithSamplesWherePaid(const GlWindowOptions& options,
                                                                 glm::ivec2 size) {
    if (options.multisamples <= 1 || options.multisampleInSoftware) {
        return CreateWindowAndContext(options, size, options.multisamples, options.hidden);
    }
    const bool samplesFirst = ShowsGraphicsProcessor();
    auto [window, context] = CreateWindowAndContext(
        options, size, samplesFirst ? options.multisamples : 0, options.hidden || !samplesFirst);
    if (window == nullptr) {
        return {nullptr, nullptr};
    }
    const bool software = gl::DrawsInSoftware();
    if (samplesFirst == software) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return CreateWindowAndContext(options, size, software ? 0 : options.multisamples,
                                      options.hidden);
    }
    if (!samplesFirst && !options.hidden) {
        SDL_ShowWindow(window);
    }
    return {window, context};
}

constexpr int kUnknownRefreshRate = 60;

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    auto [window, context] = CreateWithSamplesWherePaid(options, OpeningSize(options));
    if (window == nullptr) {
        error = std::string("no window with an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    } else if (!vsync) {
        log::Info("vsync is not available: {}", SDL_GetError());
    }
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    log::Info("OpenGL context: {}, {}, {} sample(s) per pixel",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), std::max(samples, 1));
    return std::unique_ptr<GlWindow>(new GlWindow(window, context, vsync));
}

GlWindow::GlWindow(SDL_Window* window, void* context, bool vsync) noexcept
    : window_(window), context_(context), vsync_(vsync) {}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

std::uint32_t GlWindow::id() const {
    return SDL_GetWindowID(window_);
}

void GlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::PresentColour(const glm::vec4& colour) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    Present();
}

int GlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return kUnknownRefreshRate;
    }
    return mode.refresh_rate;
}

}  // namespace engine::sdl
