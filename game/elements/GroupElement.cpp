/*
 * Places a pattern by updating each element in hierarchy order, and reads its length from the last
 * element found.
 */
#include "game/elements/GroupElement.h"

#include <vector>

void GroupElement::Init() {
    for (Element* element : GetComponentsInChildren<Element>()) {
        element->UpdatePosition();
    }
}

void GroupElement::OnHit(engine::GameObject& /*collider*/) {}

float GroupElement::GetLength() const {
    const std::vector<Element*> elements = GetComponentsInChildren<Element>();
    return elements.empty() ? 0.0f : elements.back()->Position();
}
