#pragma once

#include "engine/core/Behaviour.h"

// Grows its object from nothing to its full size whenever it is shown: an opened chest's
// prize, a panel coming up.
class PopOnEnable : public engine::Behaviour {
public:
    // Seconds of the growth.
    float duration = 0.35f;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
    }

protected:
    void OnEnable() override;
};
