#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// Something on the road that makes the chain jump on contact (once per jump): a spring or a
// kicker ramp.
class JumpPad : public Element {
public:
    // The pad's look.
    engine::Ref<engine::GameObject> model;

    void Init() override {}
    // Makes the live chain jump.
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("model", model);
    }

protected:
    // `kind` names the pad in the error logged when there is no chain to jump.
    explicit JumpPad(std::string_view kind) noexcept : kind_(kind) {}

private:
    std::string_view kind_;
};
