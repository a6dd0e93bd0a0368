#pragma once

#include <glm/vec2.hpp>

namespace engine {

class World;
class Graphic;

// The topmost graphic of `world` under a screen point (pixels, origin bottom-left) on a
// screen of `screenSize` pixels, or null. Only graphics that take hits count: live, marked
// as raycast targets, on a live canvas, not below a group that lets hits through and, below a
// mask, inside the mask. The
// topmost is the one drawn last: on the canvas with the highest sorting order and, on equal
// orders, latest in scene and hierarchy order.
[[nodiscard]] Graphic* UiRaycast(World& world, const glm::vec2& screenPoint,
                                 const glm::vec2& screenSize);

// Whether a screen point is over a user interface element that takes pointer hits.
[[nodiscard]] bool UiHitTest(World& world, const glm::vec2& screenPoint,
                             const glm::vec2& screenSize);

}  // namespace engine
