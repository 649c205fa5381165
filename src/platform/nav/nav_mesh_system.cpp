#include "platform/nav/nav_mesh_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_data.h"

#include <algorithm>

namespace patrol {

NavMeshSystem::NavMeshSystem(Engine& engine) : engine_(engine) {}

NavMeshSystem::~NavMeshSystem() = default;

NavMeshSystem& NavMeshSystem::Of(Engine& engine)
{
    if (auto* s = engine.GetSystem<NavMeshSystem>()) return *s;
    return engine.AddSystem(std::make_unique<NavMeshSystem>(engine));
}

bool NavMeshSystem::Build(Scene& scene)
{
    seen_ = &engine_.activeScene();
    mesh_ = NavMeshData::Build(NavGeometry::FromScene(scene), settings);
    dirty_ = false;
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

const NavMeshData* NavMeshSystem::mesh()
{
    WatchScene();
    if (dirty_) Build(engine_.activeScene());
    return mesh_.get();
}

void NavMeshSystem::Enrol(NavMeshAgent& agent)
{
    agents_.emplace_back(&agent);
}

void NavMeshSystem::Leave(const NavMeshAgent& agent)
{
    for (Ref<NavMeshAgent>& r : agents_)
        if (r.get() == &agent) r = nullptr;
}

void NavMeshSystem::Animate()
{
    agents_.erase(
        std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& r) { return !r; }),
        agents_.end());
    if (agents_.empty()) return;
    const NavMeshData* m = mesh();
    const float dt = engine_.clock().deltaTime();
    // Agents run no game code while stepping, so the list cannot change here.
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* agent = r.get()) agent->Step(m, generation_, dt);
}

} // namespace patrol
