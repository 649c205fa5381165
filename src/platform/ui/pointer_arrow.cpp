/*
 * Registers the arrow's colour and angle on top of what Widget describes.
 */
#include "platform/ui/pointer_arrow.h"

#include "platform/core/type_registry.h"

namespace patrol {

void PointerArrow::Describe(TypeBuilder<PointerArrow>& t)
{
    t.Base<Widget>().Field<&PointerArrow::color>("color").Field<&PointerArrow::angle>("angle");
}

} // namespace patrol
