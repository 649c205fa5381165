#pragma once
// A built navigation mesh and the queries agents make of it: the nearest
// walkable point, a straightened path, and sliding along the surface.
// Main thread only.
#include "platform/core/vec3.h"
#include "platform/nav/nav_location.h"

#include <memory>
#include <vector>

namespace patrol {

class NavGeometry;
struct NavMeshBuildSettings;

class NavMeshData {
public:
    // Null when the geometry has nothing walkable (or the build failed, logged).
    static std::unique_ptr<NavMeshData> Build(const NavGeometry& geometry,
                                              const NavMeshBuildSettings& settings);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The closest walkable point within the box of `halfExtents` around `point`.
    bool FindNearest(Vec3 point, Vec3 halfExtents, NavLocation& out) const;
    // The corners of the shortest path from `from` to `to`, ending at `to` or,
    // when it cannot be reached, at the reachable point nearest to it. The
    // start is not among the corners. False when there is no path at all.
    bool FindPath(const NavLocation& from, const NavLocation& to, std::vector<Vec3>& corners) const;
    // Moves from `from` towards `to` as far as the walkable surface allows
    // (sliding along its edges), at the surface's height.
    NavLocation MoveAlongSurface(const NavLocation& from, Vec3 to) const;

    int polygonCount() const;
    int tileCount() const;

private:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace patrol
