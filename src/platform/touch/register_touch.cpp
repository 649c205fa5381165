/*
 * Makes the touch components known to the type registry, pairing each class with the name string
 * it is registered under.
 */
#include "platform/touch/register_touch.h"

#include "platform/core/type_registry.h"
#include "platform/touch/auto_rotator.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_look_area.h"
#include "platform/touch/virtual_stick.h"

namespace patrol {

void RegisterTouchTypes(TypeRegistry& r)
{
    r.Add<TouchButton>("TouchButton");
    r.Add<VirtualStick>("VirtualStick");
    r.Add<TouchLookArea>("TouchLookArea");
    r.Add<AutoRotator>("AutoRotator");
}

} // namespace patrol
