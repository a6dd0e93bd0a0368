#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class World;

// Overlap queries against the live colliders of the current world.
class Physics {
public:
    // A mask that takes every layer.
    static constexpr int kAllLayers = ~0;

    // The colliders that touch or overlap the capsule around the segment point0-point1
    // (equal points make it a ball): enabled, on an object active in the hierarchy, on a
    // layer whose bit is set in `layerMask`. Touching counts. The list is in the order the
    // world walks its objects (scene, depth-first hierarchy, component), the same every call
    // for the same scenes. A negative radius counts as zero.
    [[nodiscard]] static std::vector<Collider*> OverlapCapsule(const glm::vec3& point0,
                                                               const glm::vec3& point1,
                                                               float radius,
                                                               int layerMask = kAllLayers);
    // The same for a ball around `center`.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                              int layerMask = kAllLayers);

    // OverlapCapsule in a given world rather than the current one.
    [[nodiscard]] static std::vector<Collider*> OverlapCapsule(World& world,
                                                               const glm::vec3& point0,
                                                               const glm::vec3& point1,
                                                               float radius, int layerMask);

    // Whether `layer` (0 to 31) is in the mask; layers outside that range are in none.
    [[nodiscard]] static constexpr bool LayerInMask(int layer, int layerMask) noexcept {
        return layer >= 0 && layer < 32 &&
               ((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
    }

    // Makes the collider types known by name to templates (BoxCollider, SphereCollider,
    // CapsuleCollider).
    static void RegisterComponents();
};

}  // namespace engine
