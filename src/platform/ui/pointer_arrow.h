#pragma once
// An arrow head drawn in its rectangle, turned to point along `angle`: the
// HUD's pointer to where the player must go. The arrow fills the rectangle
// when it points up; turned, it keeps its size about the centre.
#include "platform/core/color.h"
#include "platform/ui/widget.h"

namespace patrol {

class PointerArrow final : public Widget {
public:
    Color color{1.0f, 0.85f, 0.1f, 1.0f}; // the marker's yellow
    float angle = 0;                      // degrees clockwise from straight up the screen

    static void Describe(TypeBuilder<PointerArrow>& t);
};

} // namespace patrol
