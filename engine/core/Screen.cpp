/*
 * Keeps the pixel size in the current world's statics, where the getters read it and SetResolution
 * writes it, so each world has its own.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

ScreenSize& Current() {
    return World::Require().Statics<ScreenSize>();
}

}  // namespace

int Screen::width() {
    return Current().width;
}

int Screen::height() {
    return Current().height;
}

glm::vec2 Screen::size() {
    const ScreenSize& screen = Current();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void Screen::SetResolution(int width, int height) {
    ScreenSize& screen = Current();
    // Each side is clamped separately: 0 by 600 is stored as 1 by 600.
    screen.width = std::max(width, 1);
    screen.height = std::max(height, 1);
}

}  // namespace engine
