#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

// Content built in code is made of primitive shapes: an object under `parent` that shows the
// primitive in one plain colour (a transparent material when the colour's alpha is below 1).
engine::GameObject* AddShape(engine::Transform& parent, std::string name,
                             engine::PrimitiveType shape, const glm::vec4& color,
                             const glm::vec3& localPosition, const glm::vec3& localScale);

// The same with a mesh of its own in place of a primitive's.
engine::GameObject* AddMeshShape(engine::Transform& parent, std::string name,
                                 std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color,
                                 const glm::vec3& localPosition, const glm::vec3& localScale);
