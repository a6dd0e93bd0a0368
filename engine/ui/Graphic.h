#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its element's rectangle: the shared part of text and images.
class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    // Takes pointer hits: a hit test stops at it, and the controls it belongs to get them.
    bool raycastTarget = true;
    // Multiplies the colour when drawn: the look a control gives it for its state. Not part
    // of the content; the control that owns the graphic sets it.
    glm::vec4 tint{1.0f};

    // The rectangle it fills; null when its object has none.
    [[nodiscard]] RectTransform* rectTransform() const;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

protected:
    Graphic() = default;
};

}  // namespace engine
