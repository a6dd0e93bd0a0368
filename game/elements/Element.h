#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/elements/ElementPath.h"

class GroupElement;

// Something that stands on a road stretch at a distance along it and reacts when the chain
// touches it. Its colliders sit on the element layer.
class Element : public engine::Behaviour {
public:
    // Distance along the road stretch; inside a group, the distance from the group's distance.
    float position = 0.0f;
    // The road stretch component the element belongs to, found by UpdatePosition.
    engine::Ref<engine::Component> groupPath;
    // The group on the parent object, found by UpdatePosition.
    engine::Ref<GroupElement> groupElement;
    // The distance along the stretch at the element's last placement by UpdatePosition.
    float lastPosition = 0.001f;
    // Kept with the element's data; nothing reads it.
    float tmpPos = 0.0f;

    // Distance along the road stretch: the own distance plus every enclosing group's.
    [[nodiscard]] float Position() const;
    // The own distance, relative to the enclosing group when there is one.
    [[nodiscard]] float LocalPosition() const noexcept { return position; }

    // Prepares the element for play; called once per level start after it has been placed.
    virtual void Init() = 0;
    // The chain touched the element; `collider` is the object of the chain's leading baby.
    virtual void OnHit(engine::GameObject& collider) = 0;

    // Sets the own distance.
    void SetPosition(float p) noexcept { position = p; }
    // Links the element to its group and stretch and, on a built stretch, moves it to its
    // distance when that changed since its last placement.
    void UpdatePosition();

    // The stretch found by the last UpdatePosition, while it lives.
    [[nodiscard]] ElementPath* GetGroupPath() const;

    // Fields in declaration order.
    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("groupPath", groupPath);
        v("groupElement", groupElement);
        v("lastPosition", lastPosition);
        v("tmpPos", tmpPos);
    }

protected:
    // Refreshes the element's look after its data changed in an editor; nothing calls it in play.
    virtual void ManualValidate() {}
};
