/*
 * Tests points against a rectangle given by its centre, and registers its fields.
 */
#include "platform/ui/widget.h"

#include "platform/core/type_registry.h"

namespace patrol {

bool Widget::Contains(Vec2 point) const
{
    // Half the size lies on each side: x 640 with width 100 covers 590 to 690.
    return point.x >= x - width / 2 && point.x <= x + width / 2 && point.y >= y - height / 2 &&
           point.y <= y + height / 2;
}

void Widget::Describe(TypeBuilder<Widget>& t)
{
    t.Base<Behaviour>()
        .Field<&Widget::x>("x")
        .Field<&Widget::y>("y")
        .Field<&Widget::width>("width")
        .Field<&Widget::height>("height");
}

} // namespace patrol
