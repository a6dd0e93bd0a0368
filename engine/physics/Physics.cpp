/*
 * Answers overlap queries by testing the world's listed colliders one by one. The overloads all
 * end in the one that takes a world, which builds a single CapsuleQuery, filters by layer, asks
 * each remaining collider for its own overlap test and sorts the hits.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/HierarchyOrder.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

std::vector<Collider*> Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1,
                                               float radius, int layerMask) {
    return OverlapCapsule(World::Require(), point0, point1, radius, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              int layerMask) {
    // Equal end points give a segment of length zero, which is a ball.
    return OverlapCapsule(World::Require(), center, center, radius, layerMask);
}

std::vector<Collider*> Physics::OverlapCapsule(World& world, const glm::vec3& point0,
                                               const glm::vec3& point1, float radius,
                                               int layerMask) {
    // Clamped because the tests square the sum of the radii and so lose its sign: -2 against a
    // ball of radius 1 would give a reach of -1, which squares to 1 and could report a hit.
    const CapsuleQuery query(Capsule{point0, point1, std::max(radius, 0.0f)});
    std::vector<Collider*> hits;
    // The registry holds exactly the live colliders: enabled, on active objects, in loaded
    // scenes.
    for (const ColliderRegistry::Entry& entry : world.Statics<ColliderRegistry>().entries()) {
        // The layer check comes first, as it is cheaper than the virtual shape test.
        if (LayerInMask(entry.object->layer(), layerMask) && entry.collider->Overlaps(query)) {
            hits.push_back(entry.collider);
        }
    }
    // Removal from the registry moves entries around, so its order says nothing about the
    // hierarchy.
    if (hits.size() > 1) {
        world.Statics<HierarchyOrder>().Sort(world, hits);
    }
    return hits;
}

void Physics::RegisterComponents() {
    RegisterComponent<BoxCollider>();
    RegisterComponent<SphereCollider>();
    RegisterComponent<CapsuleCollider>();
}

}  // namespace engine
