#include "engine/platform/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable) {
    const glm::ivec2 room{usable.x, usable.y - kTitleBarAllowance};
    if (room.x <= 0 || room.y <= 0 || wanted.x <= 0 || wanted.y <= 0) {
        return wanted;
    }
    const double scale = std::min(
        {1.0, static_cast<double>(room.x) / wanted.x, static_cast<double>(room.y) / wanted.y});
    // Rounded down, so the shrunk window never sticks out by a pixel.
    return {std::max(1, static_cast<int>(std::floor(wanted.x * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.y * scale)))};
}

}  // namespace engine
