#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"

namespace engine {

// A solid capsule around `center` along one local axis: a cylinder capped by two half
// balls. In the world the radius is scaled by the larger absolute lossy scale of the two
// other axes and the height by the absolute lossy scale of its own axis; when the scaled
// height is below twice the scaled radius the capsule is a ball of that radius.
class CapsuleCollider final : public Collider {
public:
    // Local axes the capsule can lie along.
    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
    static constexpr int kAxisZ = 2;

    // Radius in local space; its sign does not matter.
    float radius = 0.5f;
    // Full length along the axis, caps included; its sign does not matter.
    float height = 2.0f;
    // The axis it lies along: 0 x, 1 y, 2 z; any other value counts as y.
    int direction = kAxisY;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }

    // The capsule in world space.
    [[nodiscard]] Capsule worldCapsule() const;
    [[nodiscard]] bool Overlaps(const CapsuleQuery& query) const override;

private:
    // The world capsule before its axis is turned: centre, radius, half the length of the
    // core segment, the axis it lies along and the transform that turns it.
    struct Extent {
        glm::vec3 middle;
        float radius;
        float halfCore;
        int axis;
        const Transform* placement;
    };

    [[nodiscard]] Extent worldExtent() const;
    // The capsule with its core turned along the world direction of its axis.
    [[nodiscard]] Capsule Turned(const Extent& extent) const;
};

}  // namespace engine
