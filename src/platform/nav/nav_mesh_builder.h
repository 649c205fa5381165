#pragma once
// Turns scene geometry into a Detour navigation mesh: the geometry is
// voxelised tile by tile (tiles build on several threads), the walkable
// surface is shrunk by the agent's radius, and each tile's outline is cut
// into convex polygons that Detour links across tile edges.
class dtNavMesh;

namespace patrol {

class NavGeometry;
struct NavMeshBuildSettings;

class NavMeshBuilder {
public:
    // A mesh owned by the caller (free it with dtFreeNavMesh), or null when
    // there is nothing walkable or the build fails (logged).
    static dtNavMesh* Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
};

} // namespace patrol
