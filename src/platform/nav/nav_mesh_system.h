#pragma once
// The navigation mesh of the active scene and the agents on it. The mesh is
// built when first needed after a scene becomes active (an agent asking for a
// path or moving for the first time), or at once through Build; Invalidate
// asks for a fresh one at the next need. Each animation step (frame step 7)
// moves every enabled agent, in the order they were enabled. The first agent
// to be enabled adds this system to its engine.
#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_mesh_build_settings.h"

#include <memory>
#include <vector>

namespace patrol {

class Engine;
class NavMeshAgent;
class NavMeshData;
class Scene;

class NavMeshSystem final : public EngineSystem {
public:
    explicit NavMeshSystem(Engine& engine);
    ~NavMeshSystem() override;

    // The engine's navigation system, added on first use.
    static NavMeshSystem& Of(Engine& engine);

    NavMeshBuildSettings settings;

    // Builds the mesh from `scene` now, replacing any other; false when the
    // scene has nothing to walk on.
    bool Build(Scene& scene);
    void Invalidate() { dirty_ = true; }
    // The mesh of the active scene, built first when needed; null when the
    // scene has nothing to walk on.
    const NavMeshData* mesh();
    // Counts builds: agents placed on an older mesh place themselves again.
    unsigned generation() const { return generation_; }

    void Enrol(NavMeshAgent& agent);
    void Leave(const NavMeshAgent& agent);

    void Animate() override;

private:
    // A new active scene means a new mesh.
    void WatchScene();

    Engine& engine_;
    std::unique_ptr<NavMeshData> mesh_;
    Scene* seen_ = nullptr;
    bool dirty_ = true;
    unsigned generation_ = 0;
    // Left entries read null and are swept after the step.
    std::vector<Ref<NavMeshAgent>> agents_;
};

} // namespace patrol
