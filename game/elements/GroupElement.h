#pragma once

#include "game/elements/Element.h"

// A pattern of elements: its descendants are placed relative to its own distance, so the whole
// pattern moves with it.
class GroupElement : public Element {
public:
    // Links and places every active element of the pattern, itself included, in hierarchy order.
    void Init() override;
    // A group does not react to the chain.
    void OnHit(engine::GameObject& collider) override;
    // Distance along the stretch of the pattern's last active element, or 0 when there is none.
    [[nodiscard]] float GetLength() const;
};
