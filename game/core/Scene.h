#pragma once

#include "engine/core/Behaviour.h"

// Base of the screen controllers (Home, main menu, Result, skin reward). It keeps no state;
// its start and per-frame hooks do nothing until a screen overrides them.
//
// Not to be confused with engine::Scene, a loaded scene of the world: outside namespace
// engine, name that one in full.
class Scene : public engine::Behaviour {
protected:
    void Start() override {}
    void Update() override {}
};
