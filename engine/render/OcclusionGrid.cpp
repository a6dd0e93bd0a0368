#include "engine/render/OcclusionGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace engine {
namespace {

constexpr float kTile = static_cast<float>(kOcclusionTilePixels);
constexpr float kNowhere = std::numeric_limits<float>::infinity();
// How much farther than a tile's sure depth a box's nearest point must be to count as hidden:
// a share of its depth for the rasteriser's rounding and a few steps of the depth buffer.
constexpr float kDepthShare = 1e-4f;
constexpr float kDepthSteps = 4.0f;
// Pixels added around a box's screen rectangle and taken off an occluder's disc, for rounding.
constexpr float kPixelMargin = 0.25f;
// The cosine of the widest cone worth testing tiles against, about 1.5 radians.
constexpr float kWidestConeCosine = 0.0707372f;
// How far from square a placement's axes may be for their lengths to give its stretches.
constexpr float kSquareness = 1e-4f;

// The tile that pixel coordinate `pixel` falls in, along an edge of `count` tiles: -1 before
// the first, `count` after the last.
int TileOf(float pixel, int count) {
    const float tile = std::floor(pixel / kTile);
    return tile < 0.0f ? -1 : tile >= static_cast<float>(count) ? count : static_cast<int>(tile);
}

// The lengths of the axes of `linear`, and whether they are square to each other: then they are
// the most and the least it stretches any direction.
bool SquareAxes(const glm::mat3& linear, glm::vec3& lengths) {
    lengths = {glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])};
    const auto square = [&](int a, int b) {
        return std::abs(glm::dot(linear[a], linear[b])) <= kSquareness * lengths[a] * lengths[b];
    };
    return square(0, 1) && square(0, 2) && square(1, 2);
}

// The Frobenius norm of `linear`, at least the most it stretches any direction.
float Frobenius(const glm::mat3& linear) {
    float sum = 0.0f;
    for (int column = 0; column < 3; ++column) {
        sum += glm::dot(linear[column], linear[column]);
    }
    return std::sqrt(sum);
}

}  // namespace

void OcclusionGrid::Begin(const glm::mat4& view, const glm::mat4& projection, float width,
                          float height, float near, float far, int depthBits) {
    view_ = view;
    viewProjection_ = projection * view;
    width_ = width;
    height_ = height;
    near_ = near;
    far_ = far;
    anyOccluder_ = false;
    // Only a perspective projection, whose w is the depth in front of the eye.
    const bool perspective = projection[2][3] == -1.0f && projection[3][3] == 0.0f &&
                             projection[0][3] == 0.0f && projection[1][3] == 0.0f;
    if (!perspective || width <= 0.0f || height <= 0.0f || depthBits <= 0 || !(far > near) ||
        !(near > 0.0f)) {
        columns_ = rows_ = 0;
        depths_.clear();
        return;
    }
    // A window depth of d is about 1 - near / d, with far / (far - near) times that slope.
    depthStep_ = std::ldexp(1.0f, -depthBits) * (far - near) / (far * near);
    // A clip-space x over w is projection[0][0] x / depth - projection[2][0]; likewise y.
    scaleX_ = projection[0][0] * 0.5f * width;
    scaleY_ = projection[1][1] * 0.5f * height;
    centerX_ = (0.5f - 0.5f * projection[2][0]) * width;
    centerY_ = (0.5f - 0.5f * projection[2][1]) * height;
    // A pixel's centre lies at most this far from its tile's middle, on the plane a unit in
    // front of the eye; from the eye that spans at most the arc sine of it.
    const float reach = (kTile - 1.0f) * 0.5f + kPixelMargin;
    const float tileAngle = std::asin(
        std::min(1.0f, reach * std::sqrt(1.0f / (scaleX_ * scaleX_) + 1.0f / (scaleY_ * scaleY_))));
    tileCosine_ = std::cos(tileAngle);
    tileSine_ = std::sin(tileAngle);
    // The eye's lines through the viewport's corners lean farthest from its axis.
    const float cornerX = std::max(centerX_, width - centerX_) / scaleX_;
    const float cornerY = std::max(centerY_, height - centerY_) / scaleY_;
    leastAxial_ = 1.0f / std::sqrt(1.0f + cornerX * cornerX + cornerY * cornerY);
    columns_ = static_cast<int>(std::ceil(width / kTile));
    rows_ = static_cast<int>(std::ceil(height / kTile));
    depths_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kNowhere);
}

bool OcclusionGrid::Project(const Bounds& box, const glm::mat4& model, ScreenBox& screen) const {
    // The box's centre and its half axes in clip space, its corners their sums.
    const glm::vec4 center = viewProjection_ * (model * glm::vec4(box.center, 1.0f));
    const glm::vec4 axisX = viewProjection_ * (model[0] * box.extents.x);
    const glm::vec4 axisY = viewProjection_ * (model[1] * box.extents.y);
    const glm::vec4 axisZ = viewProjection_ * (model[2] * box.extents.z);
    // A clip-space w is the depth in front of the eye.
    const float reach = std::abs(axisX.w) + std::abs(axisY.w) + std::abs(axisZ.w);
    screen.nearest = center.w - reach;
    screen.farthest = center.w + reach;
    if (!(screen.nearest > near_)) {
        return false;
    }
    std::array<glm::vec4, 8> corners;
    corners[0] = center - axisX;
    corners[1] = center + axisX;
    for (std::size_t i = 0; i < 2; ++i) {
        corners[i + 2] = corners[i] + axisY;
        corners[i] -= axisY;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i + 4] = corners[i] + axisZ;
        corners[i] -= axisZ;
    }
    std::array<float, 8> xs;
    std::array<float, 8> ys;
    for (std::size_t i = 0; i < 8; ++i) {
        const float inverse = 1.0f / corners[i].w;
        xs[i] = corners[i].x * inverse;
        ys[i] = corners[i].y * inverse;
    }
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    screen.minX = (*minX * 0.5f + 0.5f) * width_;
    screen.maxX = (*maxX * 0.5f + 0.5f) * width_;
    screen.minY = (*minY * 0.5f + 0.5f) * height_;
    screen.maxY = (*maxY * 0.5f + 0.5f) * height_;
    return true;
}

OcclusionGrid::Placed OcclusionGrid::Place(const Bounds& box, float outerRadius,
                                           const glm::mat4& model) const {
    Placed placed{};
    placed.inFront = columns_ > 0 && Project(box, model, placed.screen);
    if (placed.inFront) {
        const Stretches stretches = StretchesOf(glm::mat3(model));
        placed.origin = glm::vec3(model[3]);
        placed.leastStretch = stretches.least;
        if (outerRadius > 0.0f) {
            placed.cone = Narrow(placed.origin, outerRadius * stretches.most, placed.screen);
        }
    }
    return placed;
}

void OcclusionGrid::AddOccluder(const Placed& placed, float innerRadius) {
    if (!placed.inFront || innerRadius <= 0.0f || !(placed.screen.farthest < far_)) {
        return;
    }
    const float radius = innerRadius * placed.leastStretch;
    const glm::vec4 eye = view_ * glm::vec4(placed.origin, 1.0f);
    const float depth = -eye.z;
    // The disc through the ball's centre facing the camera, in pixels.
    const float centerX = centerX_ + scaleX_ * eye.x / depth;
    const float centerY = centerY_ + scaleY_ * eye.y / depth;
    const float radiusX = scaleX_ * radius / depth - kPixelMargin;
    const float radiusY = scaleY_ * radius / depth - kPixelMargin;
    if (!(std::min(radiusX, radiusY) > 0.0f)) {
        return;
    }
    // How much nearer than the centre the ball's front is, along the view, a radius out.
    const float axialRadius = radius * leastAxial_;
    const int firstX = std::max(0, TileOf(centerX - radiusX, columns_));
    const int lastX = std::min(columns_ - 1, TileOf(centerX + radiusX, columns_));
    const int firstY = std::max(0, TileOf(centerY - radiusY, rows_));
    const int lastY = std::min(rows_ - 1, TileOf(centerY + radiusY, rows_));
    // The square of how far out each column's farthest pixel centre is, in radii.
    alongSquares_.resize(static_cast<std::size_t>(std::max(0, lastX - firstX + 1)));
    for (int x = firstX; x <= lastX; ++x) {
        const float left = static_cast<float>(x) * kTile + 0.5f - centerX;
        const float along = std::max(std::abs(left), std::abs(left + kTile - 1.0f)) / radiusX;
        alongSquares_[static_cast<std::size_t>(x - firstX)] = along * along;
    }
    for (int y = firstY; y <= lastY; ++y) {
        // A tile counts as covered where the centres of its pixels are, which are what the
        // rasteriser samples: where its corner pixel farthest from the centre is in the disc.
        const float low = static_cast<float>(y) * kTile + 0.5f - centerY;
        const float across = std::max(std::abs(low), std::abs(low + kTile - 1.0f)) / radiusY;
        const float rowRoom = 1.0f - across * across;
        if (rowRoom < 0.0f) {
            continue;
        }
        float* row = &Tile(0, y);
        // Through a point of the disc a share q of its radius out, the eye's line enters the
        // ball at least (1 - q) radii before it, more than (1 - q * q) / 2.
        const float nearer = 0.5f * axialRadius;
        for (int x = firstX; x <= lastX; ++x) {
            const float room = rowRoom - alongSquares_[static_cast<std::size_t>(x - firstX)];
            const float sure = std::min(row[x], depth - room * nearer);
            row[x] = room >= 0.0f ? sure : row[x];
        }
        anyOccluder_ = true;
    }
}

OcclusionGrid::Cone OcclusionGrid::Narrow(const glm::vec3& center, float radius,
                                          ScreenBox& screen) const {
    const glm::vec4 eye = view_ * glm::vec4(center, 1.0f);
    const float depth = -eye.z;
    const float nearest = depth - radius;
    if (!(nearest > near_)) {
        return {};
    }
    const float farthest = depth + radius;
    // The ball lies within the cube around it with faces square to the view; of that cube's
    // corners the outermost on screen are on its near face where they are off the view axis
    // and on its far face where they straddle it.
    const auto span = [&](float low, float high, float scale, float middle, float& min,
                          float& max) {
        min = std::max(min, middle + scale * low / (low < 0.0f ? nearest : farthest));
        max = std::min(max, middle + scale * high / (high > 0.0f ? nearest : farthest));
    };
    span(eye.x - radius, eye.x + radius, scaleX_, centerX_, screen.minX, screen.maxX);
    span(eye.y - radius, eye.y + radius, scaleY_, centerY_, screen.minY, screen.maxY);
    screen.nearest = std::max(screen.nearest, nearest);
    // The ball spans the arc sine of its radius over its distance either side of its centre;
    // widened by a tile's angle, the cosine of the sum.
    const glm::vec3 toCenter(eye);
    const float distance = glm::length(toCenter);
    const float sine = std::min(1.0f, radius / distance);
    const float cosine = std::sqrt(1.0f - sine * sine) * tileCosine_ - sine * tileSine_;
    if (!(cosine > kWidestConeCosine)) {
        return {};
    }
    return {toCenter / distance, cosine};
}

bool OcclusionGrid::Meets(const Cone& cone, int x, int y) const {
    const float middleX = (static_cast<float>(x) + 0.5f) * kTile;
    const float middleY = (static_cast<float>(y) + 0.5f) * kTile;
    const glm::vec3 direction((middleX - centerX_) / scaleX_, (middleY - centerY_) / scaleY_,
                              -1.0f);
    return glm::dot(direction, cone.axis) >= cone.cosine * glm::length(direction);
}

bool OcclusionGrid::Hides(const Placed& placed) const {
    if (!anyOccluder_ || !placed.inFront) {
        return false;
    }
    const ScreenBox& screen = placed.screen;
    const Cone& cone = placed.cone;
    // The tiles of the pixels whose centres fall in the rectangle.
    const int firstX = std::max(0, TileOf(std::ceil(screen.minX - kPixelMargin - 0.5f), columns_));
    const int lastX =
        std::min(columns_ - 1, TileOf(std::floor(screen.maxX + kPixelMargin - 0.5f), columns_));
    const int firstY = std::max(0, TileOf(std::ceil(screen.minY - kPixelMargin - 0.5f), rows_));
    const int lastY =
        std::min(rows_ - 1, TileOf(std::floor(screen.maxY + kPixelMargin - 0.5f), rows_));
    if (firstX > lastX || firstY > lastY) {
        return false;
    }
    const float nearest = screen.nearest;
    const float deepest = nearest - nearest * (kDepthShare + kDepthSteps * depthStep_ * nearest);
    for (int y = firstY; y <= lastY; ++y) {
        const float* row = &depths_[Index(0, y)];
        for (int x = firstX; x <= lastX; ++x) {
            // A tile that is not surely nearer fails it, unless its pixels are clear of the
            // ball that holds the mesh.
            if (!(row[x] < deepest) && Meets(cone, x, y)) {
                return false;
            }
        }
    }
    return true;
}

Stretches StretchesOf(const glm::mat3& linear) noexcept {
    glm::vec3 lengths;
    const bool square = SquareAxes(linear, lengths);
    const float shortest = std::min({lengths.x, lengths.y, lengths.z});
    if (square) {
        // A rotation times a scale along its axes: the shortest and the longest axis are the
        // least and the most stretch.
        return {shortest > 0.0f ? shortest * (1.0f - kSquareness) : 0.0f,
                std::max({lengths.x, lengths.y, lengths.z}) * (1.0f + kSquareness)};
    }
    // Sheared: neither it nor its inverse lengthens a direction by more than its Frobenius norm.
    const float norm = shortest > 0.0f ? Frobenius(glm::inverse(linear)) : 0.0f;
    return {norm > 0.0f && std::isfinite(norm) ? 1.0f / norm : 0.0f, Frobenius(linear)};
}

}  // namespace engine
