#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of a scene: tag, layer, its own active flag, a transform and an ordered list
// of components. Objects in a loaded scene are live; objects outside every scene (templates)
// are inert: none of their lifecycle hooks run.
class GameObject final : public Object {
public:
    static constexpr const char* kDefaultName = "New Game Object";
    static constexpr const char* kUntagged = "Untagged";

    // A new object in the active scene, or under `parent` (and then in the parent's scene or
    // template).
    static GameObject* Create(std::string name = kDefaultName, Transform* parent = nullptr);
    // A new object outside every scene: the root of a template under construction.
    static std::unique_ptr<GameObject> CreateDetached(std::string name = kDefaultName);

    ~GameObject() override;

    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }
    [[nodiscard]] int layer() const noexcept { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // The object's own flag.
    [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
    // Own flag and every ancestor's flag set, and in a loaded scene.
    [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);

    [[nodiscard]] Transform* transform() const noexcept { return transform_; }
    // The scene the object is in; null for a template.
    [[nodiscard]] Scene* scene() const noexcept { return scene_; }

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <std::derived_from<Component> T>
    T* AddComponent();
    // Adds a component of a type known by name; null when the type is not registered.
    Component* AddComponent(const ComponentType& type);

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
        return components_;
    }

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // Searches this object and then its descendants depth first, in sibling order.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object and then its ancestors up to the root.
    template <class T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Calls `visit` for this object and each descendant, depth first in sibling order.
    template <class F>
    void ForEachInHierarchy(F&& visit);
    // Appends what GetComponentsInChildren returns to `found`.
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;

private:
    friend class Transform;
    friend class World;
    friend class Scene;

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component, const ComponentType& type);
    // Recomputes activeInHierarchy for this subtree from the parent's state.
    void RefreshActiveInHierarchy();
    void SetSceneInSubtree(Scene* scene);

    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <std::derived_from<Component> T>
T* GameObject::AddComponent() {
    static_assert(!std::same_as<T, Transform>, "every object already has its transform");
    return static_cast<T*>(Attach(std::make_unique<T>(), ComponentTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = ComponentCast<T>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = ComponentCast<T>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class F>
void GameObject::ForEachInHierarchy(F&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject()->ForEachInHierarchy(visit);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (std::size_t i = 0; i < transform_->childCount(); ++i) {
        if (T* found =
                transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    AppendComponentsInChildren(found, includeInactive);
    return found;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    const_cast<GameObject*>(this)->ForEachInHierarchy([&](const GameObject& object) {
        if (includeInactive || object.activeInHierarchy()) {
            for (const auto& component : object.components_) {
                if (auto* match = ComponentCast<T>(component.get())) {
                    found.push_back(match);
                }
            }
        }
    });
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
        const GameObject* object = at->gameObject();
        if (includeInactive || object->activeInHierarchy()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
        const GameObject* object = at->gameObject();
        if (includeInactive || object->activeInHierarchy()) {
            for (const auto& component : object->components_) {
                if (auto* match = ComponentCast<T>(component.get())) {
                    found.push_back(match);
                }
            }
        }
    }
    return found;
}

// Component shortcuts, defined here because they need the object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
