#pragma once

#include <vector>

namespace engine {

class Collider;
class GameObject;

// The live colliders of one world (World::Statics), so a query visits colliders only and
// not every object of every scene. Colliders join when they become live and leave when they
// stop; the list is in no particular order, queries put their hits in hierarchy order.
class ColliderRegistry {
public:
    // A listed collider with its object, kept so a query reads the layer without a detour.
    struct Entry {
        Collider* collider;
        const GameObject* object;
    };

    ColliderRegistry() = default;
    ColliderRegistry(const ColliderRegistry&) = delete;
    ColliderRegistry& operator=(const ColliderRegistry&) = delete;

    void Add(Collider& collider);
    // Constant time: the last entry takes the place of the removed one.
    void Remove(Collider& collider);

    [[nodiscard]] const std::vector<Entry>& entries() const noexcept { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
