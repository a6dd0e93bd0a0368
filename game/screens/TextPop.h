#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Makes a counter pop: when the text of the label on its object changes, the object swells
// briefly and settles back.
class TextPop : public engine::Behaviour {
public:
    // Peak scale of the pop, and its length in real seconds.
    float peak = 1.3f;
    float duration = 0.25f;

    template <class V>
    void Fields(V& v) {
        v("peak", peak);
        v("duration", duration);
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::string shown_;
};
