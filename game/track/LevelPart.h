#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// One stretch of a level's track, laid end to end with the others: a road, an air line or a
// finish. The level carries the chain's driver along the current part by fraction of its length.
class LevelPart : public engine::Behaviour {
public:
    // Half-width of the road on every part.
    static constexpr float kWidth = 3.0f;

    // Game speed (world units per second) while the chain is on this part.
    float speed = 10.0f;
    // The part before this one, as linked by the level.
    engine::Ref<LevelPart> Backward;
    // The part after this one, as linked by the level.
    engine::Ref<LevelPart> Next;

    // Half-width of the road.
    [[nodiscard]] static constexpr float Width() noexcept { return kWidth; }
    // The game speed on this part.
    [[nodiscard]] float Speed() const noexcept { return speed; }

    // Builds the part and places its contents; called once per level start.
    virtual void Init() = 0;
    // World position of the chain's driver at fraction t of the part.
    [[nodiscard]] virtual glm::vec3 GetPointAtTime(float t) = 0;
    // World rotation of the chain's driver at fraction t of the part.
    [[nodiscard]] virtual glm::quat GetDirectionAtTime(float t) = 0;
    // The ground under the chain at fraction t: the driver's point and the up axis of its
    // rotation, in world space.
    struct Surface {
        glm::vec3 point;
        glm::vec3 up;
    };
    // GetPointAtTime and the up axis of GetDirectionAtTime; a part may answer more cheaply
    // than through the rotation.
    [[nodiscard]] virtual Surface SurfaceAtTime(float t);
    // The same for a caller that asks many times while the part stays put, with the part's
    // own world placement read once beforehand; a part that does not use it reads its own.
    [[nodiscard]] virtual Surface SurfaceAtTimeWith(
        float t, const engine::Transform::WorldPlacement& placement);
    // Travel length of the part in world units.
    [[nodiscard]] virtual float Length() const = 0;
    // World point where the next part begins.
    [[nodiscard]] virtual glm::vec3 EndPoint() const = 0;
    // World direction in which the next part starts.
    [[nodiscard]] virtual glm::vec3 OutDirection() const = 0;
    // True while the chain is airborne on this part.
    [[nodiscard]] virtual bool IsAirLine() const = 0;
    // The level moved onto this part.
    virtual void Enter() {}
    // The level left this part.
    virtual void Exit() {}

    // Shows or hides every decoration among the part's descendants, inactive ones included.
    void SetActiveEnvironment(bool _active);

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("Backward", Backward);
        v("Next", Next);
    }
};
