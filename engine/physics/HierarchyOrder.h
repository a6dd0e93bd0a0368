#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;
class World;

// Puts distinct components of objects in the world's scenes into the order the world walks
// them: scene order (the scene of surviving objects first, then the loaded scenes in load
// order), then depth first through each hierarchy in sibling order, then component order.
//
// A few components are located one by one, walking up from each to its scene, so the cost
// follows their number and depth (and the sibling counts on the way), not the size of the
// scenes. Past kLocateLimit one walk over the scenes, picking them out, is cheaper than
// that. Keeps its buffers between calls.
class HierarchyOrder {
public:
    // Above this many components the scenes are walked instead of each one located.
    static constexpr std::size_t kLocateLimit = 32;

    void Sort(const World& world, std::vector<Component*>& components);

    // The same for a list of a component type.
    template <class T>
    void Sort(const World& world, std::vector<T*>& components) {
        generic_.assign(components.begin(), components.end());
        Sort(world, generic_);
        for (std::size_t i = 0; i < components.size(); ++i) {
            components[i] = static_cast<T*>(generic_[i]);
        }
    }

private:
    // Where one component is: its path of indices from the scene down to its object (a
    // slice of path_) and its index among the object's components.
    struct Place {
        Component* component;
        std::size_t pathBegin;
        std::size_t pathEnd;
        std::size_t componentIndex;
    };

    void SortByLocating(const World& world, std::vector<Component*>& components);
    void SortByWalking(const World& world, std::vector<Component*>& components);
    void Locate(const World& world, Component& component);
    [[nodiscard]] bool Before(const Place& first, const Place& second) const noexcept;

    std::vector<std::size_t> path_;
    std::vector<Place> places_;
    std::vector<Component*> generic_;
    // The components to pick out, by address.
    std::vector<Component*> wanted_;
};

}  // namespace engine
