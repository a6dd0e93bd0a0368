#pragma once

#include "engine/core/Behaviour.h"

// Keeps its object turned as the main camera is turned, so it always faces the screen.
class BillboardObject : public engine::Behaviour {
protected:
    // After every Update and tween of the frame, so it matches where the camera ended up.
    void LateUpdate() override;
};
