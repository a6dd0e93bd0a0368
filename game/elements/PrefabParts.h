#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"

// Pieces the element prefabs are assembled from.

// A detached prefab root on the element layer.
[[nodiscard]] std::unique_ptr<engine::GameObject> ElementRoot(const char* name);

// An empty object under `parent` on its layer, at `localPosition`.
engine::GameObject* AddGroup(engine::Transform& parent, std::string name,
                             const glm::vec3& localPosition);

// A box collider on `object` around `center` of `size`, in the object's own frame.
engine::BoxCollider* AddBox(engine::GameObject& object, const glm::vec3& center,
                            const glm::vec3& size);

// A burst effect under `parent` at `localPosition`, inactive until its element shows it.
engine::ParticleBurst* AddBurstEffect(engine::Transform& parent, std::string name,
                                      const glm::vec4& color, const glm::vec3& localPosition,
                                      int count);

// A centred number (empty until its element shows one) on the face of an object that looks
// toward the oncoming chain, readable from it: a text under `parent` at `localPosition`,
// undoing the parent's `parentScale`.
engine::TextMesh* AddFaceNumber(engine::Transform& parent, const glm::vec3& localPosition,
                                const glm::vec3& parentScale, float characterSize);
