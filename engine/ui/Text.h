// Text: a label drawn in the rectangle of its object. Lines wrap at the rectangle's width; the
// block of lines is placed in the rectangle by the alignment.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class Text : public Graphic {
    ENGINE_COMPONENT(Text, "Text", Graphic)
public:
    static void Reflect(TypeBuilder& t);

    Text() { color = Color::Black(); }

    /// UTF-8.
    std::string text;
    /// Path of a TrueType font file in the content folder; empty: the renderer's own font.
    std::string font;
    /// Height of a line, in canvas units.
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
