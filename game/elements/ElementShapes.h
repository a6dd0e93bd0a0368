#pragma once

#include <memory>

#include "engine/render/Mesh.h"

// Shapes of the element prefabs that the primitive set lacks.

// A cut gem, flat shaded: a crown of eight facets over a pointed pavilion, 1 across and 1
// tall, its girdle at y = 0.15 and its tip at y = -0.5. One mesh for the whole process.
[[nodiscard]] std::shared_ptr<engine::Mesh> GemMesh();

// A ramp, flat shaded: 1 wide, rising from height 0 at z = -0.5 to height 1 at z = 0.5.
[[nodiscard]] std::shared_ptr<engine::Mesh> RampMesh();
