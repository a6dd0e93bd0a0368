#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A user interface label.
class Text : public Graphic {
public:
    std::string text;
    // Glyph size in canvas units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
    }
};

}  // namespace engine
