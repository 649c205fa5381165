/*
 * Registers the canvas's drawing order as a field beside the Behaviour base.
 */
#include "platform/ui/canvas.h"

#include "platform/core/type_registry.h"

namespace patrol {

void Canvas::Describe(TypeBuilder<Canvas>& t)
{
    t.Base<Behaviour>().Field<&Canvas::sortingOrder>("sortingOrder");
}

} // namespace patrol
