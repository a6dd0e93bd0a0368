#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: bottom-left corner and size, y up.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The rectangle between two corners, given in any order.
    [[nodiscard]] static Rect MinMax(const glm::vec2& a, const glm::vec2& b) noexcept {
        const glm::vec2 low(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
        const glm::vec2 high(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    [[nodiscard]] glm::vec2 min() const noexcept { return {x, y}; }
    [[nodiscard]] glm::vec2 max() const noexcept { return {x + width, y + height}; }
    [[nodiscard]] glm::vec2 size() const noexcept { return {width, height}; }
    [[nodiscard]] glm::vec2 center() const noexcept {
        return {x + width * 0.5f, y + height * 0.5f};
    }

    // The left and bottom edges count as inside, the right and top edges do not, so
    // rectangles that share an edge never both contain a point on it.
    [[nodiscard]] bool Contains(const glm::vec2& point) const noexcept {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    friend bool operator==(const Rect&, const Rect&) noexcept = default;
};

}  // namespace engine
