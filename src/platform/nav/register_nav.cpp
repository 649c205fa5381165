#include "platform/nav/register_nav.h"

#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"

namespace patrol {

void RegisterNavTypes(TypeRegistry& r)
{
    r.Add<NavMeshAgent>("NavMeshAgent");
}

} // namespace patrol
