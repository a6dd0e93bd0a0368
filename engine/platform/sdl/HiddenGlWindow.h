#pragma once

#include <memory>
#include <string>

#include "engine/platform/sdl/GlWindow.h"

namespace engine::sdl {

// A window that is never shown, its drawable exactly `width` x `height` pixels and without
// vsync: for drawing frames offscreen (pictures, benchmarks, render tests). Null + error text
// where no GL context opens.
[[nodiscard]] std::unique_ptr<GlWindow> OpenHiddenGlWindow(const std::string& title, int width,
                                                           int height, std::string& error);

}  // namespace engine::sdl
