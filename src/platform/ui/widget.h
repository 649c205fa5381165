#pragma once
// Base of every widget: the rectangle it occupies on its canvas. Canvas units
// are pixels of the 1280 × 720 reference screen, measured from its lower-left
// corner with +y up (as the mouse position is); (x, y) is the centre of the
// rectangle. Positions are absolute on the canvas, not relative to a parent
// widget. A widget draws only while it is enabled and active in the
// hierarchy, under an enabled Canvas among its ancestors.
#include "platform/core/behaviour.h"
#include "platform/core/vec2.h"
#include "platform/ui/canvas.h"

namespace patrol {

class Widget : public Behaviour {
public:
    float x = Canvas::referenceWidth / 2;  // centre, canvas units from the left edge
    float y = Canvas::referenceHeight / 2; // centre, canvas units from the bottom edge
    float width = 100.0f;                  // canvas units
    float height = 100.0f;                 // canvas units

    // Whether a point in canvas units lies inside the rectangle (edges included).
    bool Contains(Vec2 point) const;

    static void Describe(TypeBuilder<Widget>& t);
};

} // namespace patrol
