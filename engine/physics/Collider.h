#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Geometry.h"

namespace engine {

class ColliderRegistry;

// A shape on its object that overlap queries find, on the object's layer. The shape follows
// the object's world placement: position, rotation and lossy scale. While it is live
// (enabled on an active object in a loaded scene) it is listed in its world's registry,
// which is what queries walk.
//
// World shapes are built from the world rotation and the lossy scale, so the shear that a
// rotated child of a non-uniformly scaled parent really has is ignored.
class Collider : public Behaviour {
public:
    // Content marks colliders that only report; stored for the game, queries ignore it.
    bool isTrigger = false;
    // Centre of the shape in the object's local space.
    glm::vec3 center{0.0f};

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
    }

    // Whether the world shape touches or overlaps the capsule (touching counts).
    [[nodiscard]] virtual bool Overlaps(const CapsuleQuery& query) const = 0;
    // The centre in world space.
    [[nodiscard]] glm::vec3 worldCenter() const;

protected:
    // Where the shape sits in the world: the world centre, the absolute lossy scale and the
    // transform (for the rotation, which only shapes that are near a query need).
    struct Frame {
        glm::vec3 center;
        glm::vec3 scale;
        const Transform* placement;
    };

    Collider() = default;

    void OnEnable() final;
    void OnDisable() final;

    // The frame as it is now. Kept from the last call while the transform's world matrix
    // and the centre are unchanged.
    [[nodiscard]] const Frame& worldFrame() const {
        // A collider stays on its object, and the stamp of a transform that composed its
        // matrix is never 0, so the first call always refreshes. The centre is compared bit
        // for bit: equal bits are the same centre, and any other difference only costs a
        // refresh.
        const Transform* placement = gameObject()->transform();
        if (placement->worldStamp() != frameStamp_ ||
            std::memcmp(&center, &frameCentre_, sizeof(center)) != 0) {
            RefreshFrame(*placement);
        }
        return frame_;
    }

private:
    friend class ColliderRegistry;

    void RefreshFrame(const Transform& placement) const;

    mutable Frame frame_{glm::vec3(0.0f), glm::vec3(0.0f), nullptr};
    // The world stamp of the transform and the centre that frame_ was read with.
    mutable std::uint64_t frameStamp_ = 0;
    mutable glm::vec3 frameCentre_{0.0f};

    // The registry this collider is listed in while live, and its place there.
    ColliderRegistry* registry_ = nullptr;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
