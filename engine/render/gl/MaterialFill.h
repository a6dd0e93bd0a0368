#pragma once

#include <glm/vec4.hpp>

namespace engine {
class Material;
struct Bounds;
}  // namespace engine

namespace engine::gl {

// The material property that turns a mesh into a silhouette that fills with its colour from
// the bottom up: 1 or more shows no colour, 1 - 1.6 x progress fills that share of the mesh's
// height, and -0.6 or less shows it whole.
inline constexpr const char* kFillAmountProperty = "_FillAmount";

// What the mesh shader reads for one instance: x 1 when the material fills, y the filled
// share of the height (0..1), z and w the bottom and top of the mesh in its own space.
[[nodiscard]] glm::vec4 MaterialFill(const Material& material, const Bounds& meshBounds);

}  // namespace engine::gl
