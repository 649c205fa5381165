/*
 * Keeps one baked navigation mesh for the active scene and steps the agents on it. Scene changes,
 * surfaces coming or going and Invalidate only leave marks; mesh() weighs them when the mesh is
 * next wanted, so several changes in a frame cost one bake. Animate asks for the mesh once per
 * step and hands it to the live agents with the build count.
 */
#include "platform/nav/nav_mesh_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_surface.h"

#include <algorithm>

namespace patrol {

NavMeshSystem::NavMeshSystem(Engine& engine) : engine_(engine) {}

// Defined here because destroying mesh_ needs the complete NavMeshData, which the header only
// declares.
NavMeshSystem::~NavMeshSystem() = default;

NavMeshSystem& NavMeshSystem::Of(Engine& engine)
{
    if (auto* s = engine.GetSystem<NavMeshSystem>()) return *s;
    return engine.AddSystem(std::make_unique<NavMeshSystem>(engine));
}

bool NavMeshSystem::Build(Scene& scene)
{
    seen_ = &engine_.activeScene();
    const std::vector<const NavMeshSurface*> surfaces = SurfacesOf(scene);
    // The assignment frees the previous mesh, so a pointer taken from mesh() is good only until
    // the next build.
    mesh_ = NavMeshData::Build(surfaces.empty() ? NavGeometry::FromScene(scene)
                                                : NavGeometry::FromSurfaces(scene, surfaces),
                               settings);
    baked_.assign(surfaces.begin(), surfaces.end());
    // Cleared even when the build gave null, so a scene with nothing to walk on is not baked again
    // at every step.
    dirty_ = false;
    surfacesMoved_ = false;
    ++generation_;
    return mesh_ != nullptr;
}

void NavMeshSystem::WatchScene()
{
    // The scene being replaced is still alive when its successor is made, so
    // a new active scene never has the address of the one seen before.
    if (&engine_.activeScene() == seen_) return;
    seen_ = &engine_.activeScene();
    dirty_ = true;
}

std::vector<const NavMeshSurface*> NavMeshSystem::SurfacesOf(const Scene& scene) const
{
    std::vector<const NavMeshSurface*> found;
    for (const Ref<const NavMeshSurface>& r : surfaces_)
        if (const NavMeshSurface* s = r.get(); s != nullptr && s->gameObject()->scene() == &scene)
            found.push_back(s);
    return found;
}

const NavMeshData* NavMeshSystem::mesh()
{
    WatchScene();
    if (surfacesMoved_ && !dirty_) {
        // A level switched off and on again within a frame keeps its mesh.
        const std::vector<const NavMeshSurface*> now = SurfacesOf(engine_.activeScene());
        std::vector<const NavMeshSurface*> was;
        for (const Ref<const NavMeshSurface>& r : baked_) was.push_back(r.get());
        // Order does not matter: baked from A and B and now listed as B and A keeps the mesh,
        // while A alone rebuilds. A baked surface since destroyed reads null, matches no live one
        // and so forces a rebuild.
        dirty_ = !std::is_permutation(now.begin(), now.end(), was.begin(), was.end());
    }
    surfacesMoved_ = false;
    if (dirty_) Build(engine_.activeScene());
    return mesh_.get();
}

void NavMeshSystem::Enrol(NavMeshAgent& agent)
{
    agents_.emplace_back(&agent);
}

void NavMeshSystem::Leave(const NavMeshAgent& agent)
{
    // Only nulled, so the list keeps its length; Animate sweeps it before stepping.
    for (Ref<NavMeshAgent>& r : agents_)
        if (r.get() == &agent) r = nullptr;
}

void NavMeshSystem::Enrol(NavMeshSurface& surface)
{
    surfaces_.emplace_back(&surface);
    surfacesMoved_ = true;
}

void NavMeshSystem::Leave(const NavMeshSurface& surface)
{
    std::erase_if(surfaces_, [&](const Ref<const NavMeshSurface>& r) { return r.get() == &surface || !r; });
    surfacesMoved_ = true;
}

void NavMeshSystem::Animate()
{
    agents_.erase(
        std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& r) { return !r; }),
        agents_.end());
    // With no agents the mesh is not asked for, so this step bakes nothing.
    if (agents_.empty()) return;
    const NavMeshData* m = mesh();
    const float dt = engine_.clock().deltaTime();
    // Agents run no game code while stepping, so the list cannot change here.
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* agent = r.get()) agent->Step(m, generation_, dt);
}

} // namespace patrol
