#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// Draws the text of its object's Text once more, offset and in its own colour, behind the
// text: a drop shadow. Several effects on one object draw in component order.
class Shadow : public Behaviour {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    // Offset in canvas units, y up.
    glm::vec2 effectDistance{1.0f, -1.0f};

    template <class V>
    void Fields(V& v) {
        v("effectColor", effectColor);
        v("effectDistance", effectDistance);
    }
};

// A shadow drawn all around the text (eight directions at the effect distance): an outline
// that keeps text readable over any background.
class Outline : public Shadow {
public:
    Outline() { effectDistance = {2.0f, 2.0f}; }
};

// Offsets of the copies `effect` draws, in its own units: one for a shadow, eight around the
// text for an outline.
[[nodiscard]] std::vector<glm::vec2> EffectOffsets(const Shadow& effect);

}  // namespace engine
