#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct SDL_Window;

namespace engine::sdl {

// How a GlWindow is opened.
struct GlWindowOptions {
    std::string title = "Bramo";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false;
    // Samples per pixel of the window's framebuffer for smooth edges; 0 or 1 for none. A
    // context that cannot give them, or that draws in software, opens without.
    int multisamples = 4;
    // Keeps the samples on a software context too: for pictures, where time does not count.
    bool multisampleInSoftware = false;
    // Shrinks the size, keeping its shape, until the window shows all of itself on the
    // screen it opens on.
    bool fitScreen = false;
};

// An SDL window with an OpenGL 3.3 core context that is current on the thread that opened it.
// It owns SDL's video subsystem while it lives.
class GlWindow {
public:
    // Initialises SDL video, opens the window with an OpenGL 3.3 core context, makes it current.
    // Null + error text on failure.
    static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string& error);
    ~GlWindow();

    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Size of the window in screen coordinates.
    [[nodiscard]] glm::ivec2 windowSize() const;
    // Size of the drawable in pixels (larger than the window on a high-density display).
    [[nodiscard]] glm::ivec2 drawableSize() const;
    // SDL window id, to match window events.
    [[nodiscard]] std::uint32_t id() const;
    // Shows the frame drawn since the last call (swaps buffers).
    void Present();
    // Fills the window with `colour` and shows it.
    void PresentColour(const glm::vec4& colour);
    // Whether Present waits for the display's refresh.
    [[nodiscard]] bool vsync() const noexcept { return vsync_; }
    // How often the display the window is on refreshes, per second; 60 when it does not say.
    [[nodiscard]] int refreshRate() const;

private:
    GlWindow(SDL_Window* window, void* context, bool vsync) noexcept;

    SDL_Window* window_;
    // The SDL_GLContext, kept opaque so the header needs no SDL include.
    void* context_;
    bool vsync_;
};

}  // namespace engine::sdl
