#include "engine/core/Instantiate.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RefRemap.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr const char* kCloneSuffix = "(Clone)";

// Copies a tree in two passes: first every object and component, then the handles, so a
// handle may point at any part of the copy, earlier or later in the tree.
class TreeCloner {
public:
    std::unique_ptr<GameObject> Clone(const GameObject& original) {
        std::unique_ptr<GameObject> copy = GameObject::CreateDetached(original.name());
        CopyObject(original, *copy);
        for (Component* component : copies_) {
            if (component->type().remapRefs != nullptr) {
                component->type().remapRefs(*component, remap_);
            }
        }
        return copy;
    }

private:
    // Fills `copy` and builds its children top down: each child joins its parent while it is
    // still empty, so no subtree is walked again for every ancestor.
    void CopyObject(const GameObject& original, GameObject& copy) {
        copy.SetTag(original.tag());
        copy.SetLayer(original.layer());
        copy.SetActive(original.activeSelf());
        remap_[original.id()] = &copy;
        for (const auto& component : original.components()) {
            CopyComponent(*component, copy);
        }
        const Transform& from = *original.transform();
        for (std::size_t i = 0; i < from.childCount(); ++i) {
            const GameObject& child = *from.GetChild(i)->gameObject();
            CopyObject(child, *GameObject::Create(child.name(), copy.transform()));
        }
    }

    void CopyComponent(const Component& original, GameObject& into) {
        const ComponentType& type = original.type();
        Component* copy = into.transform();
        if (&original != original.transform()) {
            if (type.create == nullptr) {
                throw std::logic_error("component " + type.name + " of '" + original.name() +
                                       "' cannot be cloned: it has no default constructor");
            }
            copy = into.AddComponent(type);
        }
        if (type.copyFields != nullptr) {
            type.copyFields(original, *copy);
        }
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(&original)) {
            static_cast<Behaviour*>(copy)->SetEnabled(behaviour->enabled());
        }
        remap_[original.id()] = copy;
        copies_.push_back(copy);
    }

    RefRemap remap_;
    std::vector<Component*> copies_;
};

GameObject* Place(std::unique_ptr<GameObject> copy, Transform* parent) {
    copy->SetName(copy->name() + kCloneSuffix);
    if (parent != nullptr) {
        return parent->AdoptChild(std::move(copy));
    }
    return World::Require().activeScene().AdoptRoot(std::move(copy));
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    return TreeCloner().Clone(original);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Place(CloneTree(original), parent);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    std::unique_ptr<GameObject> copy = CloneTree(original);
    Transform& placed = *copy->transform();
    // Placed before it joins the scene, so its Awake already sees where it is.
    placed.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    placed.SetLocalRotation(parent ? glm::inverse(parent->rotation()) * rotation : rotation);
    return Place(std::move(copy), parent);
}

Component* MatchingComponent(const Component& original, GameObject& copy) {
    const auto& components = original.gameObject()->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &original) {
            return copy.components()[i].get();
        }
    }
    return nullptr;
}

}  // namespace engine
