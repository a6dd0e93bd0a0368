/*
 * Adds root objects to a scene in order and destroys them last to first.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::~Scene() {
    // Later roots go first, as children do.
    while (!roots_.empty()) {
        // Popping one at a time fixes the order, which the vector's own destructor does not
        // promise.
        roots_.pop_back();
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

GameObject* Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    GameObject* adopted = object.get();
    adopted->transform()->parent_ = nullptr;
    roots_.push_back(std::move(object));
    adopted->SetSceneInSubtree(this);
    // Told last, so the world finds the object already listed and its subtree assigned to this
    // scene.
    if (World* world = World::Current()) {
        world->OnHierarchyChanged(*adopted);
    }
    return adopted;
}

}  // namespace engine
