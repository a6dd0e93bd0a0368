#pragma once

#include "engine/core/Behaviour.h"

// At the start of the login scene, goes straight on to the main menu when a login is
// remembered and its access code is kept.
class CheckedLogginDetails : public engine::Behaviour {
public:
    template <class V>
    void Fields(V& /*v*/) {}

protected:
    void Start() override;
};
