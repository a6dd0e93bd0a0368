#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// Clips what is drawn below its object to its element's rectangle, and lets the pointer
// reach what is below it only inside that rectangle: the view of a scroll view.
class RectMask : public Behaviour {
public:
    template <class V>
    void Fields(V& /*v*/) {}
};

// The screen rectangle (pixels) that the enabled masks on `object` and above leave visible,
// or nothing when no mask applies. An empty rectangle when the masks do not overlap.
[[nodiscard]] std::optional<Rect> VisibleArea(const GameObject& object,
                                              const glm::vec2& screenSize);

// The part of `rect` inside `area`; empty (zero width or height) when they do not overlap.
[[nodiscard]] Rect Intersect(const Rect& rect, const Rect& area) noexcept;

}  // namespace engine
