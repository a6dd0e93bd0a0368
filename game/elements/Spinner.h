#pragma once

#include "engine/core/Behaviour.h"

// Turns its object about its local up axis at a steady rate: the idle spin of gems and keys.
class Spinner : public engine::Behaviour {
public:
    // Degrees per second (scaled time); negative turns the other way.
    float degreesPerSecond = 120.0f;

    template <class V>
    void Fields(V& v) {
        v("degreesPerSecond", degreesPerSecond);
    }

protected:
    void Update() override;
};
