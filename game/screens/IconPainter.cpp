/*
 * Rasterises shapes into a square buffer of float colours and converts that to 8-bit RGBA for a
 * sprite. A shape is a predicate on unit points, and the factory functions build or combine such
 * predicates. Fill calls go in painting order, since each blends over what is already there, and
 * Finish reads the result without changing it.
 */
#include "game/screens/IconPainter.h"

#include <algorithm>
#include <cstddef>

#include <glm/vec3.hpp>

namespace {

constexpr int kSamples = 4;

}  // namespace

IconPainter::IconPainter(int size)
    : size_(size), pixels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}

void IconPainter::Fill(const Shape& shape, const glm::vec4& color) {
    // The distance between samples in unit coordinates. At size 64 it is 1/256, and the half step
    // below puts the first sample at 1/512, the centre of its cell.
    const float step = 1.0f / static_cast<float>(size_ * kSamples);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 point{
                        static_cast<float>(x * kSamples + sx) * step + step * 0.5f,
                        static_cast<float>(y * kSamples + sy) * step + step * 0.5f};
                    inside += shape(point) ? 1 : 0;
                }
            }
            if (inside == 0) {
                continue;
            }
            // Coverage scales the opacity: 8 of 16 samples inside an opaque shape give 0.5.
            const float alpha = color.a * static_cast<float>(inside) / (kSamples * kSamples);
            glm::vec4& under = pixels_[static_cast<std::size_t>(y * size_ + x)];
            // Source-over blending with colours not premultiplied by alpha. Half coverage over an
            // empty pixel gives 0.5, and dividing by it below restores the full colour, so edges
            // don't darken.
            const float out = alpha + under.a * (1.0f - alpha);
            // A fully transparent colour over an empty pixel gives 0, which must not become the
            // divisor.
            if (out > 0.0f) {
                const glm::vec3 mixed =
                    (glm::vec3(color) * alpha + glm::vec3(under) * under.a * (1.0f - alpha)) / out;
                under = glm::vec4(mixed, out);
            }
        }
    }
}

std::shared_ptr<const engine::Sprite> IconPainter::Finish(const char* name) const {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels_.size() * 4);
    for (const glm::vec4& pixel : pixels_) {
        for (int channel = 0; channel < 4; ++channel) {
            // Adding 0.5 rounds to nearest where the cast would truncate: 0.5 becomes 128.
            rgba.push_back(
                static_cast<std::uint8_t>(std::clamp(pixel[channel], 0.0f, 1.0f) * 255.0f + 0.5f));
        }
    }
    return engine::Sprite::FromPixels(size_, size_, std::move(rgba), name);
}

IconPainter::Shape IconPainter::Circle(glm::vec2 centre, float radius) {
    return [centre, radius](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        return d.x * d.x + d.y * d.y <= radius * radius;
    };
}

IconPainter::Shape IconPainter::Box(glm::vec2 low, glm::vec2 high) {
    return [low, high](glm::vec2 p) {
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
    };
}

IconPainter::Shape IconPainter::Polygon(std::initializer_list<glm::vec2> corners) {
    return [points = std::vector<glm::vec2>(corners)](glm::vec2 p) {
        // Even-odd rule.
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is tested too. With no
        // corners the loop doesn't run and nothing is inside.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[i];
            const glm::vec2 b = points[j];
            // The first test passes only when the ends lie on different sides of p.y, so the
            // division never meets a horizontal edge.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    };
}

IconPainter::Shape IconPainter::Cut(Shape outer, Shape hole) {
    return [outer = std::move(outer), hole = std::move(hole)](glm::vec2 p) {
        return outer(p) && !hole(p);
    };
}

IconPainter::Shape IconPainter::Join(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return a(p) || b(p); };
}
