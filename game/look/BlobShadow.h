#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// The soft round shadow that babies and elements stand on: one mesh and one material for all
// of them, so that the renderer draws every shadow of a frame together.

// Flat discs one inside the other, so that the shadow darkens towards its middle; one unit
// across at the widest, facing up just above y = 0 of its frame.
[[nodiscard]] const std::shared_ptr<engine::Mesh>& BlobShadowMesh();
// The shadow's see-through dark blue.
[[nodiscard]] const std::shared_ptr<engine::Material>& BlobShadowMaterial();

// A shadow under `parent` at `localPosition`, `footprint` world units across (x) and deep (z)
// whatever the parent's scale.
engine::GameObject* AddBlobShadow(engine::Transform& parent, const glm::vec3& localPosition,
                                  const glm::vec2& footprint);
