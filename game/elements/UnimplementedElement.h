#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "game/elements/Element.h"

// An element kind without behaviour of its own: its Init and OnHit throw std::logic_error
// naming the kind, so levels never place one.
class UnimplementedElement : public Element {
public:
    void Init() override;
    void OnHit(engine::GameObject& collider) override;

protected:
    explicit UnimplementedElement(std::string_view kind) noexcept : kind_(kind) {}

private:
    std::string_view kind_;
};
