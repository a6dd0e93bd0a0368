#include "game/elements/Element.h"

#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "game/elements/GroupElement.h"

float Element::Position() const {
    const GroupElement* group = groupElement.get();
    // A group's own group is its parent's, so nested groups add up.
    return group != nullptr && group != this ? position + group->Position() : position;
}

ElementPath* Element::GetGroupPath() const {
    return dynamic_cast<ElementPath*>(groupPath.get());
}

void Element::UpdatePosition() {
    engine::Transform* parent = transform()->parent();
    engine::GameObject* parentObject = parent != nullptr ? parent->gameObject() : nullptr;
    groupElement = parentObject != nullptr ? parentObject->GetComponent<GroupElement>() : nullptr;

    // Inside a group the stretch is the group's, so the search starts above the element.
    engine::GameObject* from = groupElement ? parentObject : gameObject();
    ElementPath* path = from->GetComponentInParent<ElementPath>(true);
    groupPath = dynamic_cast<engine::Component*>(path);

    if (path == nullptr || !path->Initialized()) {
        return;
    }
    // Compares the distance along the stretch, so moving an enclosing group moves the element.
    // The construction value of lastPosition counts as a placement already made.
    const float distance = Position();
    if (lastPosition == distance) {
        return;
    }
    const float length = path->Length();
    const float t = length > 0.0f ? engine::Scalar::Clamp01(distance / length) : 0.0f;
    transform()->SetPositionAndRotation(path->GetPointAtTime(t), path->GetDirectionAtTime(t));
    lastPosition = distance;
}
