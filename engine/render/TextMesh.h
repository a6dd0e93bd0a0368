#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Text drawn in the world at its object's placement, facing along the object's forward.
class TextMesh : public Component {
public:
    // How lines of different widths line up with each other.
    enum class Alignment { Left, Center, Right };

    std::string text;
    glm::vec4 color{1.0f};
    // Glyph size in font points; 0 takes the font's own size.
    int fontSize = 0;
    // World units per font unit: scales the whole text.
    float characterSize = 1.0f;
    // The point of the text block that sits at the object's position.
    TextAnchor anchor = TextAnchor::UpperLeft;
    Alignment alignment = Alignment::Left;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("color", color);
        v("fontSize", fontSize);
        v("characterSize", characterSize);
        v("anchor", anchor);
        v("alignment", alignment);
    }
};

}  // namespace engine
