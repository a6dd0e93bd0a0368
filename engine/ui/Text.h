#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal, Bold };

// A user interface label. Lines break at '\n' and wrap at the rectangle's width. Shadow and
// Outline components on its object draw behind it.
class Text : public Graphic {
public:
    std::string text;
    // Glyph size in canvas units.
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("fontStyle", fontStyle);
        v("alignment", alignment);
    }
};

}  // namespace engine
