/*
 * Builds game objects, attaches their components and keeps active flags in step down the
 * hierarchy. A new object goes to its parent or, without one, to the active scene, and the caller
 * gets a plain pointer; a detached one stays with the caller. Activation changes and new
 * behaviours are passed to the current world; without a world, only the flags are updated.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    transform->transform_ = transform_;
    transform->type_ = &ComponentTypeOf<Transform>();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, last one first, then the components, last one first.
    if (ObjectList* children = transform_->children_.get()) {
        while (!children->empty()) {
            children->pop_back();
        }
    }
    // The constructor puts the transform first, so it goes last and `transform_` stays valid while
    // the other components are destroyed.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    if (parent != nullptr) {
        return parent->AdoptChild(std::move(object));
    }
    return World::Require().activeScene().AdoptRoot(std::move(object));
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    if (World* world = World::Current()) {
        world->OnActiveChanged(*this);
    } else {
        RefreshActiveInHierarchy();
    }
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (type.create == nullptr) {
        return nullptr;
    }
    return Attach(type.create(), type);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* attached = component.get();
    // The links are set before the world hears of the behaviour, because its Awake and OnEnable
    // may run inside that call and use them.
    attached->gameObject_ = this;
    attached->transform_ = transform_;
    attached->type_ = &type;
    components_.push_back(std::move(component));
    if (type.isBehaviour) {
        if (World* world = World::Current()) {
            world->OnComponentAdded(*static_cast<Behaviour*>(attached));
        }
    }
    return attached;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // A root counts a loaded scene as its active parent; a template's root has no scene, so its
    // whole subtree stays inactive.
    const bool parentActive = parent != nullptr ? parent->gameObject()->activeInHierarchy_
                                                : scene_ != nullptr && scene_->isLoaded();
    // Stored before the loop, since each child reads it as its parent's state: with this false, a
    // child whose own flag is true still becomes inactive.
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (std::size_t i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject()->RefreshActiveInHierarchy();
    }
}

void GameObject::SetSceneInSubtree(Scene* scene) {
    ForEachInHierarchy([scene](GameObject& object) { object.scene_ = scene; });
}

}  // namespace engine
