#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;

// Something attached to a game object. Components are created through
// GameObject::AddComponent and owned by their object.
class Component : public Object {
public:
    ~Component() override = default;

    [[nodiscard]] GameObject* gameObject() const noexcept { return gameObject_; }
    [[nodiscard]] Transform* transform() const noexcept { return transform_; }
    // The name of the object the component is attached to.
    [[nodiscard]] const std::string& name() const noexcept;
    // The component's type: its name and its field list.
    [[nodiscard]] const ComponentType& type() const noexcept { return *type_; }
    // The same, or null for a component that no object made.
    [[nodiscard]] const ComponentType* componentType() const noexcept { return type_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend struct ComponentType;

    GameObject* gameObject_ = nullptr;
    // The object's transform, kept here so that reaching it costs one load.
    Transform* transform_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool destroyQueued_ = false;
};

}  // namespace engine
