#pragma once
// The navigation mesh of the active scene and the agents on it. The mesh is
// built when first needed after a scene becomes active (an agent asking for a
// path or moving for the first time), or at once through Build; Invalidate
// asks for a fresh one at the next need. A scene with active and enabled
// NavMeshSurfaces is baked from those surfaces alone, one without from all
// its static geometry; when the set of active surfaces changes, the next need
// builds afresh. Each animation step (frame step 7) moves every enabled
// agent, in the order they were enabled. The first agent or surface to be
// enabled adds this system to its engine.
#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_mesh_build_settings.h"

#include <memory>
#include <vector>

namespace patrol {

class Engine;
class NavMeshAgent;
class NavMeshData;
class NavMeshSurface;
class Scene;

class NavMeshSystem final : public EngineSystem {
public:
    explicit NavMeshSystem(Engine& engine);
    ~NavMeshSystem() override;

    // The engine's navigation system, added on first use.
    static NavMeshSystem& Of(Engine& engine);

    NavMeshBuildSettings settings;

    // Builds the mesh from `scene` (its active surfaces when it has any) now,
    // replacing any other; false when there is nothing to walk on.
    bool Build(Scene& scene);
    void Invalidate() { dirty_ = true; }
    // The mesh of the active scene, built first when needed; null when the
    // scene has nothing to walk on.
    const NavMeshData* mesh();
    // Counts builds: agents placed on an older mesh place themselves again.
    unsigned generation() const { return generation_; }

    void Enrol(NavMeshAgent& agent);
    void Leave(const NavMeshAgent& agent);
    // Surfaces come and go as they are enabled and disabled.
    void Enrol(NavMeshSurface& surface);
    void Leave(const NavMeshSurface& surface);

    void Animate() override;

private:
    // A new active scene means a new mesh.
    void WatchScene();
    // The live surfaces of `scene`, in the order they were enabled.
    std::vector<const NavMeshSurface*> SurfacesOf(const Scene& scene) const;

    Engine& engine_;
    std::unique_ptr<NavMeshData> mesh_;
    Scene* seen_ = nullptr;
    bool dirty_ = true;
    unsigned generation_ = 0;
    // Left entries read null and are swept after the step.
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<Ref<const NavMeshSurface>> surfaces_; // enabled, in that order
    std::vector<Ref<const NavMeshSurface>> baked_;    // the surfaces the mesh was built from
    bool surfacesMoved_ = false;                      // a surface came or went since the last check
};

} // namespace patrol
