#include "register_game.h"

#include "platform/register_platform.h"

namespace patrol {

void RegisterGameTypes()
{
    RegisterPlatformTypes();
}

} // namespace patrol
