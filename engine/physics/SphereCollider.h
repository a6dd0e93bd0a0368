#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"

namespace engine {

// A solid ball around `center`. In the world its radius is scaled by the largest absolute
// component of the lossy scale, so it stays a ball under non-uniform scale.
class SphereCollider final : public Collider {
public:
    // Radius in local space; its sign does not matter.
    float radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
    }

    // The radius in world space.
    [[nodiscard]] float worldRadius() const;
    [[nodiscard]] bool Overlaps(const CapsuleQuery& query) const override;

private:
    // The world radius under an absolute world scale.
    [[nodiscard]] float RadiusAt(const glm::vec3& scale) const;
};

}  // namespace engine
