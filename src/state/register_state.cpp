/*
 * Enters GameConstants in the type registry under its own name.
 */
#include "state/register_state.h"

#include "platform/core/type_registry.h"
#include "state/game_constants.h"

namespace patrol {

void RegisterStateTypes(TypeRegistry& r)
{
    r.Add<GameConstants>("GameConstants");
}

} // namespace patrol
