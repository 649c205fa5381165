#pragma once
// A line or block of text drawn in its rectangle.
#include "platform/core/color.h"
#include "platform/ui/widget.h"

#include <string>

namespace patrol {

// Where the text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Widget {
public:
    std::string text;
    int fontSize = 14;                         // canvas units
    Color color{0.196f, 0.196f, 0.196f, 1.0f}; // dark grey
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void Describe(TypeBuilder<Text>& t);
};

} // namespace patrol
