#include "screens/register_screens.h"

#include "platform/core/type_registry.h"

namespace patrol {

void RegisterScreensTypes(TypeRegistry& r)
{
    (void)r;
}

} // namespace patrol
