#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// How coarse the occlusion test is: the side, in pixels, of the square tiles it keeps a depth
// for. Finer tiles let smaller occluders count and cost more per frame to fill and read.
inline constexpr int kOcclusionTilePixels = 2;

// A coarse, conservative depth buffer of what nearer opaque geometry surely hides, for leaving
// out meshes before they are submitted without changing a pixel of the frame.
//
// Occluders are balls that an opaque, depth-writing mesh surely fills: the meshes that occlude
// are the solid primitives, which know a ball around their centre inside every level of their
// mesh (PrimitiveInnerRadius), at that radius times the least stretch of their placement. Of a
// ball the grid takes the disc through its centre facing the camera: every ray through that
// disc enters the solid no farther than the centre's depth, so each tile the disc wholly covers
// is surely at that depth or nearer. Each tile keeps the nearest such depth. A box is hidden
// when it lies wholly in front of the camera and every tile its screen rectangle touches is
// surely nearer than its nearest point, by a margin that outweighs the depth buffer's
// precision. An occluder may itself be hidden: what hides it is nearer still, and covers every
// tile it covers, so the order occluders are added in does not matter.
class OcclusionGrid {
public:
    // Starts over for a camera with `view` (world to eye, looking down -z) and a perspective
    // `projection`, drawing into a viewport of `width` by `height` pixels between the depths
    // `near` and `far`.
    void Begin(const glm::mat4& view, const glm::mat4& projection, float width, float height,
               float near, float far);

    // Adds an opaque mesh drawn with depth writes, its box `box` and the ball of `innerRadius`
    // around its origin that its solid surely holds both in its own units, placed by `model`.
    // Ignored when the placed box reaches past the near or the far plane.
    void AddOccluder(const Bounds& box, const glm::mat4& model, float innerRadius);

    // Whether a mesh inside the box `box` and the ball of `outerRadius` around its origin, both
    // in its own units, placed by `model`, is surely hidden by the occluders added.
    [[nodiscard]] bool Hides(const Bounds& box, float outerRadius, const glm::mat4& model) const;

private:
    // A placed box's screen rectangle in pixels and its range of depths.
    struct ScreenBox {
        float minX;
        float minY;
        float maxX;
        float maxY;
        float nearest;
        float farthest;
    };
    // False when the box reaches the near plane.
    [[nodiscard]] bool Project(const Bounds& box, const glm::mat4& model, ScreenBox& screen) const;
    // Narrows `screen` to the ball of `radius` around the world point `center`, where the ball
    // lies wholly in front of the near plane.
    void Narrow(const glm::vec3& center, float radius, ScreenBox& screen) const;
    [[nodiscard]] float& Tile(int x, int y) { return depths_[Index(x, y)]; }
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(x);
    }

    glm::mat4 view_{1.0f};
    glm::mat4 viewProjection_{1.0f};
    float width_ = 0.0f;
    float height_ = 0.0f;
    // Pixels per unit of x / depth and y / depth, and the pixel the view axis passes through.
    float scaleX_ = 0.0f;
    float scaleY_ = 0.0f;
    float centerX_ = 0.0f;
    float centerY_ = 0.0f;
    float near_ = 0.0f;
    float far_ = 0.0f;
    int columns_ = 0;
    int rows_ = 0;
    // The nearest sure depth of each tile, row by row from the bottom; infinity where nothing
    // surely covers it.
    std::vector<float> depths_;
    bool anyOccluder_ = false;
};

// The least factor by which `linear` lengthens any direction, or a little less: a ball of
// radius r placed with it holds a ball of radius r times this.
[[nodiscard]] float LeastStretch(const glm::mat3& linear) noexcept;
// The most by which `linear` lengthens any direction, or a little more: a ball of radius r
// placed with it lies within a ball of radius r times this.
[[nodiscard]] float MostStretch(const glm::mat3& linear) noexcept;

}  // namespace engine
