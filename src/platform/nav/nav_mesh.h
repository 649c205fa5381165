#pragma once
// The navigation mesh of the running engine, for code that wants it built
// now (at a level's load, where the time is spent anyway) or rebuilt after
// the static scenery changed. Agents build it themselves when first needed.
namespace patrol {

class Scene;
struct NavMeshBuildSettings;

class NavMesh {
public:
    // Builds from `scene` (its active surfaces when it has any) now; false
    // when there is nothing to walk on.
    static bool Build(Scene& scene);
    // The next agent to need the mesh builds it afresh from the active scene.
    static void Invalidate();
    // Settings for the next build.
    static NavMeshBuildSettings& settings();
};

} // namespace patrol
