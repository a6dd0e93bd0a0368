#pragma once

#include <memory>
#include <string>

#include "engine/headless/HeadlessApp.h"
#include "engine/platform/sdl/GlWindow.h"

// What the screen benchmarks measure in: a hidden GL window and a headless world with the
// game's content and screens, its save and settings in memory, drawing at `width` x `height`
// with the GL renderer.
class ScreenBenchWorld {
public:
    ScreenBenchWorld(const char* title, int width, int height);

    // Empty when the world is ready; otherwise why it is not, and the world is unusable.
    [[nodiscard]] const std::string& error() const noexcept { return error_; }
    [[nodiscard]] engine::HeadlessApp& app() noexcept { return *app_; }
    [[nodiscard]] engine::World& world() noexcept { return app_->world(); }

private:
    std::string error_;
    // The window holds the GL context, so it outlives the app whose world owns the renderer.
    std::unique_ptr<engine::sdl::GlWindow> window_;
    std::unique_ptr<engine::HeadlessApp> app_;
};
