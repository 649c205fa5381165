#include "platform/nav/nav_mesh_surface.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_system.h"

#include <cmath>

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
    const Transform& t = *transform();
    const Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    Bounds b{t.TransformPoint(center - h), t.TransformPoint(center - h)};
    for (int i = 1; i < 8; ++i) {
        const Vec3 corner =
            t.TransformPoint(center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
        b.min = Vec3::Min(b.min, corner);
        b.max = Vec3::Max(b.max, corner);
    }
    return b;
}

} // namespace patrol
