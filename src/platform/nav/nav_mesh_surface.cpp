#include "platform/nav/nav_mesh_surface.h"

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_system.h"

namespace patrol {

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t)
{
    t.Base<Behaviour>().Field<&NavMeshSurface::center>("center").Field<&NavMeshSurface::size>("size");
}

void NavMeshSurface::OnEnable()
{
    NavMeshSystem::Of(Engine::Current()).Enrol(*this);
}

void NavMeshSurface::OnDisable()
{
    if (auto* s = Engine::Current().GetSystem<NavMeshSystem>()) s->Leave(*this);
}

Bounds NavMeshSurface::worldBounds() const
{
    // The corners of the box as the bake lays boxes, and what holds them.
    NavGeometry box;
    box.AddBox(*transform(), center, size);
    return {box.boundsMin(), box.boundsMax()};
}

} // namespace patrol
