/*
 * Sorts components into the world's walk order in one of two ways, chosen by their number. A short
 * list gets a path of indices for each component, and the paths are compared; a long one is looked
 * up by address during a single walk over the scenes. Both give the same order for distinct
 * components that sit in the world's scenes. The buffers are members that each sort overwrites, so
 * one instance can serve only one sort at a time.
 */
#include "engine/physics/HierarchyOrder.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Position of the scene in the world's walk: the scene of surviving objects, then the
// loaded scenes in load order.
std::size_t SceneRank(const World& world, const Scene* scene) {
    // Without the null check, an object with no scene would rank first in a world that has no
    // persistent scene.
    if (scene != nullptr && scene == world.persistentScene()) {
        return 0;
    }
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        if (world.GetSceneAt(i) == scene) {
            return i + 1;
        }
    }
    // A scene that is not found sorts after all the others.
    return world.sceneCount() + 1;
}

}  // namespace

void HierarchyOrder::Sort(const World& world, std::vector<Component*>& components) {
    if (components.size() < 2) {
        return;
    }
    if (components.size() > kLocateLimit) {
        SortByWalking(world, components);
    } else {
        SortByLocating(world, components);
    }
}

void HierarchyOrder::SortByWalking(const World& world, std::vector<Component*>& components) {
    wanted_.assign(components.begin(), components.end());
    // Sorted by address for the binary search below; std::less gives a total order even for
    // pointers to unrelated objects, which a plain < does not promise.
    std::sort(wanted_.begin(), wanted_.end(), std::less<>());
    // The list is refilled in the order the walk meets the components, so one outside the walked
    // scenes would be dropped; callers must pass only components that the walk reaches.
    components.clear();
    const auto pickOut = [&](const Scene* scene) {
        if (scene == nullptr) {
            return;
        }
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->ForEachInHierarchy([&](const GameObject& object) {
                for (const auto& owned : object.components()) {
                    if (std::binary_search(wanted_.begin(), wanted_.end(), owned.get(),
                                           std::less<>())) {
                        components.push_back(owned.get());
                    }
                }
            });
        }
    };
    pickOut(world.persistentScene());
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        pickOut(world.GetSceneAt(i));
    }
}

void HierarchyOrder::SortByLocating(const World& world, std::vector<Component*>& components) {
    path_.clear();
    places_.clear();
    for (Component* component : components) {
        Locate(world, *component);
    }
    std::sort(places_.begin(), places_.end(),
              [this](const Place& first, const Place& second) { return Before(first, second); });
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i] = places_[i].component;
    }
}

void HierarchyOrder::Locate(const World& world, Component& component) {
    const GameObject& object = *component.gameObject();
    // Slices are kept as indices, not iterators, because path_ may reallocate as later components
    // are added.
    const std::size_t begin = path_.size();
    // Collected leaf first, then turned around: scene, root, child, ..., object.
    for (const Transform* at = object.transform(); at != nullptr; at = at->parent()) {
        path_.push_back(at->GetSiblingIndex());
    }
    // For the second component of an object that is child 0 of root 3 in the first loaded scene,
    // the path becomes {1, 3, 0} and the component index 1.
    path_.push_back(SceneRank(world, object.scene()));
    std::reverse(path_.begin() + static_cast<std::ptrdiff_t>(begin), path_.end());

    const auto& owned = object.components();
    const auto found = std::find_if(owned.begin(), owned.end(),
                                    [&](const auto& entry) { return entry.get() == &component; });
    places_.push_back(
        {&component, begin, path_.size(), static_cast<std::size_t>(found - owned.begin())});
}

bool HierarchyOrder::Before(const Place& first, const Place& second) const noexcept {
    // An ancestor's path is a prefix of its descendants' paths and comes first, as the
    // depth-first walk visits an object before its children.
    const auto firstBegin = path_.begin() + static_cast<std::ptrdiff_t>(first.pathBegin);
    const auto firstEnd = path_.begin() + static_cast<std::ptrdiff_t>(first.pathEnd);
    const auto secondBegin = path_.begin() + static_cast<std::ptrdiff_t>(second.pathBegin);
    const auto secondEnd = path_.begin() + static_cast<std::ptrdiff_t>(second.pathEnd);
    // {1, 3, 0} against {1, 3, 2} is decided by 0 < 2, while {1, 3} against {1, 3, 0} runs out
    // first and so comes first.
    const auto [firstAt, secondAt] = std::mismatch(firstBegin, firstEnd, secondBegin, secondEnd);
    if (firstAt != firstEnd && secondAt != secondEnd) {
        return *firstAt < *secondAt;
    }
    if (firstAt != firstEnd || secondAt != secondEnd) {
        // One object is an ancestor of the other.
        return firstAt == firstEnd;
    }
    // Equal paths mean the same object, so the order of its components decides.
    return first.componentIndex < second.componentIndex;
}

}  // namespace engine
