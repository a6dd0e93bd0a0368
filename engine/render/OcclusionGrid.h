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
// are the solid primitives, each level of whose mesh knows a ball around its centre inside it
// (PrimitiveInnerRadius), at that radius times the least stretch of their placement. Of a ball
// the grid takes the disc through its centre facing the camera: every line from the eye through
// that disc enters the solid no deeper than the centre, and nearer the nearer to the centre it
// passes, so each tile the disc wholly covers is surely at that depth or nearer. Each tile keeps
// the nearest such depth. A box is hidden when it lies wholly in front of the camera and every
// tile its screen rectangle touches is surely nearer than its nearest point, by a margin of a
// few steps of the depth buffer there. Without a depth buffer nothing is hidden. An occluder may
// itself be hidden: what hides it is nearer still and covers every tile it covers, so the order
// occluders are added in does not matter.
class OcclusionGrid {
public:
    // Starts over for a camera with `view` (world to eye, looking down -z) and a perspective
    // `projection`, drawing into a viewport of `width` by `height` pixels between the depths
    // `near` and `far`, with a depth buffer of `depthBits` bits.
    void Begin(const glm::mat4& view, const glm::mat4& projection, float width, float height,
               float near, float far, int depthBits);

    // Where a mesh lies in front of the camera: found once, for adding it and for testing it.
    struct Placed;
    // The mesh inside the box `box` and the ball of `outerRadius` around its origin, both in its
    // own units, placed by `model`.
    [[nodiscard]] Placed Place(const Bounds& box, float outerRadius, const glm::mat4& model) const;

    // Adds an opaque mesh drawn with depth writes, `placed` as above, whose solid surely holds
    // the ball of `innerRadius` around its origin in its own units. Ignored when the mesh
    // reaches past the near or the far plane.
    void AddOccluder(const Placed& placed, float innerRadius);

    // Whether the mesh `placed` is surely hidden by the occluders added.
    [[nodiscard]] bool Hides(const Placed& placed) const;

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
    // The directions from the eye, in eye space, within `cosine` of `axis`'s: a cone that holds
    // a ball and, widened by a tile, every tile the ball's pixels are in.
    struct Cone {
        glm::vec3 axis{0.0f};
        // Below -1 by default: every direction.
        float cosine = -2.0f;
    };
    // Narrows `screen` to the ball of `radius` around the world point `center` and gives its
    // cone, where the ball lies wholly in front of the near plane; otherwise the cone of every
    // direction.
    [[nodiscard]] Cone Narrow(const glm::vec3& center, float radius, ScreenBox& screen) const;
    // Whether the tile at (x, y) may hold pixels inside `cone`.
    [[nodiscard]] bool Meets(const Cone& cone, int x, int y) const;

public:
    struct Placed {
        ScreenBox screen;
        Cone cone;
        // Its origin in the world and the least stretch of its placement, found where it is in
        // front.
        glm::vec3 origin;
        float leastStretch;
        // False when it reaches the near plane.
        bool inFront;
    };

private:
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
    // One step of the depth buffer at depth d is about this times d squared.
    float depthStep_ = 0.0f;
    // The cosine and sine of the most angle between the eye's line through a tile's middle and
    // through its pixels.
    float tileCosine_ = 1.0f;
    float tileSine_ = 0.0f;
    // The least share of a unit step along any line from the eye that goes along the view.
    float leastAxial_ = 0.0f;
    int columns_ = 0;
    int rows_ = 0;
    // The nearest sure depth of each tile, row by row from the bottom; infinity where nothing
    // surely covers it.
    std::vector<float> depths_;
    // Per column of the occluder being added: see AddOccluder.
    std::vector<float> alongSquares_;
    bool anyOccluder_ = false;
};

// How much a linear map lengthens directions.
struct Stretches {
    // The least factor by which it lengthens any direction, or a little less: a ball of radius
    // r placed with it holds a ball of radius r times this.
    float least;
    // The most by which it lengthens any direction, or a little more: a ball of radius r placed
    // with it lies within a ball of radius r times this.
    float most;
};
[[nodiscard]] Stretches StretchesOf(const glm::mat3& linear) noexcept;

}  // namespace engine
