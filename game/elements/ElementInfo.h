#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Descriptive data of an element pattern; nothing reads it.
class ElementInfo : public engine::Behaviour {
public:
    // Name of the pattern.
    std::string id;
    // How hard the pattern is.
    float difficulty = 0.0f;
    // How often the pattern should appear.
    float rate = 0.0f;

    // Fields in declaration order.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("difficulty", difficulty);
        v("rate", rate);
    }
};
