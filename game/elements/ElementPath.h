#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// What an element needs of the road stretch it stands on. The road stretch component implements
// it beside its level-part base; elements find it among their ancestors' components.
class ElementPath {
public:
    // Stretches are reached through their component; this base only names the lookups.
    virtual ~ElementPath() = default;

    // True once the road is built and its elements placed.
    [[nodiscard]] virtual bool Initialized() const = 0;
    // Length of the road in world units, the distance that a fraction of 1 stands for.
    [[nodiscard]] virtual float Length() const = 0;
    // World point at fraction t in [0, 1] of the road.
    [[nodiscard]] virtual glm::vec3 GetPointAtTime(float t) = 0;
    // World rotation at fraction t in [0, 1] of the road.
    [[nodiscard]] virtual glm::quat GetDirectionAtTime(float t) = 0;

protected:
    ElementPath() = default;
    ElementPath(const ElementPath&) = default;
    ElementPath& operator=(const ElementPath&) = default;
};
