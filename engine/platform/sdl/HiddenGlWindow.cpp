/*
 * Opens its window through GlWindow::Open with high density off, so window units and pixels match;
 * multisamples stay at the options' default, which a context drawing in software goes without.
 */
#include "engine/platform/sdl/HiddenGlWindow.h"

namespace engine::sdl {

std::unique_ptr<GlWindow> OpenHiddenGlWindow(const std::string& title, int width, int height,
                                             std::string& error) {
    return GlWindow::Open({.title = title,
                           .width = width,
                           .height = height,
                           .resizable = false,
                           .highDpi = false,
                           .vsync = false,
                           .hidden = true},
                          error);
}

}  // namespace engine::sdl
