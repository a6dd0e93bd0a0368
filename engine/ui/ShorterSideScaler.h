#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Scales its canvas by the screen's shorter side: by the width on a portrait screen, by the
// height on a landscape one, so a portrait layout stays inside a wide window.
class ShorterSideScaler : public Behaviour {
protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace engine
