/*
 * Registers the navigation component types under their names, so the registry can find them by
 * name.
 */
#include "platform/nav/register_nav.h"

#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"

namespace patrol {

void RegisterNavTypes(TypeRegistry& r)
{
    r.Add<NavMeshAgent>("NavMeshAgent");
    r.Add<NavMeshSurface>("NavMeshSurface");
}

} // namespace patrol
