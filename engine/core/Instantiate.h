#pragma once

#include <concepts>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// A detached copy of a tree: names, tags, layers, active flags, placements, every
// component with its listed fields and enabled switch. Handles that point inside the tree
// point at the copies; handles that point elsewhere are kept. No lifecycle hook has run.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

// A copy of `original` (a template or a live tree) whose root is named after the original
// followed by "(Clone)". It goes under `parent` with the original's local placement, or
// into the active scene. Its Awake and OnEnable run after every handle is bound.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// As above, placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

// Clones the component's object and returns the copy's component at the same position.
template <std::derived_from<Component> T>
T* Instantiate(const T& original, Transform* parent = nullptr);
template <std::derived_from<Component> T>
T* Instantiate(const T& original, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr);

// The component of `copy` at the position `original` has on its object.
Component* MatchingComponent(const Component& original, GameObject& copy);

template <std::derived_from<Component> T>
T* Instantiate(const T& original, Transform* parent) {
    GameObject* copy = Instantiate(*original.gameObject(), parent);
    return static_cast<T*>(MatchingComponent(original, *copy));
}

template <std::derived_from<Component> T>
T* Instantiate(const T& original, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent) {
    GameObject* copy = Instantiate(*original.gameObject(), position, rotation, parent);
    return static_cast<T*>(MatchingComponent(original, *copy));
}

}  // namespace engine
