/*
 * Forwards each static call to the NavMeshSystem of the current engine, which holds the settings
 * and does the building itself.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_system.h"

namespace patrol {

bool NavMesh::Build(Scene& scene)
{
    return NavMeshSystem::Of(Engine::Current()).Build(scene);
}

void NavMesh::Invalidate()
{
    NavMeshSystem::Of(Engine::Current()).Invalidate();
}

NavMeshBuildSettings& NavMesh::settings()
{
    return NavMeshSystem::Of(Engine::Current()).settings;
}

} // namespace patrol
