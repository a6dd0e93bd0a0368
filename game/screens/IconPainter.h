#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Sprite.h"

// Paints small pictures from shapes in unit coordinates (0..1, y down), smoothing their edges
// by sampling each pixel 4 × 4 times, and hands them over as sprites.
class IconPainter {
public:
    // Whether a unit point lies inside a shape.
    using Shape = std::function<bool(glm::vec2)>;

    explicit IconPainter(int size);

    // Lays `color` over the picture where `shape` is.
    void Fill(const Shape& shape, const glm::vec4& color);
    [[nodiscard]] std::shared_ptr<const engine::Sprite> Finish(const char* name) const;

    [[nodiscard]] static Shape Circle(glm::vec2 centre, float radius);
    [[nodiscard]] static Shape Box(glm::vec2 low, glm::vec2 high);
    [[nodiscard]] static Shape Polygon(std::initializer_list<glm::vec2> corners);
    // Inside `outer` and not inside `hole`.
    [[nodiscard]] static Shape Cut(Shape outer, Shape hole);
    // Inside either.
    [[nodiscard]] static Shape Join(Shape a, Shape b);

private:
    int size_;
    std::vector<glm::vec4> pixels_;
};
