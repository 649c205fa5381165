#pragma once
// The root of a group of widgets drawn over the scene. Widgets are laid out
// on a reference screen of 1280 × 720 canvas units that the window scales to
// its size; canvases with a higher sortingOrder are drawn on top. A disabled
// canvas draws none of its widgets (they keep working as data).
#include "platform/core/behaviour.h"

namespace patrol {

class Canvas : public Behaviour {
public:
    static constexpr float referenceWidth = 1280.0f;
    static constexpr float referenceHeight = 720.0f;

    int sortingOrder = 0;

    static void Describe(TypeBuilder<Canvas>& t);
};

} // namespace patrol
