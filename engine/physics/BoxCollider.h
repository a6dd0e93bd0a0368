#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"

namespace engine {

// A solid box around `center`, along the object's axes. In the world each half extent is
// scaled by the lossy scale on its axis and the box turns with the object's rotation.
class BoxCollider final : public Collider {
public:
    // Full edge lengths in local space; the sign of a component does not matter.
    glm::vec3 size{1.0f};

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("size", size);
    }

    // The box in world space.
    [[nodiscard]] OrientedBox worldBox() const;
    [[nodiscard]] bool Overlaps(const CapsuleQuery& query) const override;

private:
    // The world box in the given frame.
    [[nodiscard]] OrientedBox BoxAt(const Frame& frame) const;
};

}  // namespace engine
