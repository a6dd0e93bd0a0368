/*
 * Keeps the live colliders in a dense array and each one's index in the collider itself, so
 * removal needs no search.
 */
#include "engine/physics/ColliderRegistry.h"

#include "engine/physics/Collider.h"

namespace engine {

void ColliderRegistry::Add(Collider& collider) {
    collider.registryIndex_ = entries_.size();
    entries_.push_back({&collider, collider.gameObject()});
}

void ColliderRegistry::Remove(Collider& collider) {
    const std::size_t index = collider.registryIndex_;
    if (index >= entries_.size() || entries_[index].collider != &collider) {
        return;
    }
    entries_[index] = entries_.back();
    // Removing the last entry just rewrites its own index before the pop.
    entries_[index].collider->registryIndex_ = index;
    entries_.pop_back();
}

}  // namespace engine
