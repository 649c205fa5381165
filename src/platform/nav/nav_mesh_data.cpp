#include "platform/nav/nav_mesh_data.h"

#include "platform/nav/nav_mesh_build_settings.h"
#include "platform/nav/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <type_traits>

namespace patrol {
namespace {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "NavLocation keeps polygon references in 32 bits");

constexpr int kMaxNodes = 4096;     // A* search nodes
constexpr int kMaxPathPolys = 1024; // polygons along one path
constexpr int kMaxCorners = 256;    // corners of one straightened path
constexpr int kMaxVisited = 32;     // polygons crossed in one surface move

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

} // namespace

struct NavMeshData::Impl {
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    // Voxelisation lays a floor above where it is: by one cell for a floor at
    // a whole multiple of the cell height (the builder aligns its grid so),
    // by less for others. Points go up by one cell on their way into the
    // mesh and down on their way out.
    float lift = 0;

    void In(Vec3 p, float out[3]) const
    {
        out[0] = p.x;
        out[1] = p.y + lift;
        out[2] = p.z;
    }
    Vec3 Out(const float p[3]) const { return {p[0], p[1] - lift, p[2]}; }
};

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

NavMeshData::~NavMeshData() = default;

std::unique_ptr<NavMeshData> NavMeshData::Build(const NavGeometry& geometry,
                                                const NavMeshBuildSettings& settings)
{
    auto impl = std::make_unique<Impl>();
    impl->mesh.reset(NavMeshBuilder::Build(geometry, settings));
    if (!impl->mesh) return nullptr;
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxNodes))) return nullptr;
    impl->filter.setIncludeFlags(0xffff);
    impl->filter.setExcludeFlags(0);
    impl->lift = settings.cellHeight;
    return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

bool NavMeshData::FindNearest(Vec3 point, Vec3 halfExtents, NavLocation& out) const
{
    dtPolyRef ref = 0;
    float nearest[3];
    float p[3];
    impl_->In(point, p);
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    if (dtStatusFailed(impl_->query->findNearestPoly(p, e, &impl_->filter, &ref, nearest)) || ref == 0)
        return false;
    // The nearest point lies on the polygon's own plane; the surface is the detail mesh's.
    impl_->query->getPolyHeight(ref, nearest, &nearest[1]);
    out = {impl_->Out(nearest), ref};
    return true;
}

bool NavMeshData::FindPath(const NavLocation& from, const NavLocation& to, std::vector<Vec3>& corners) const
{
    corners.clear();
    float a[3];
    float b[3];
    impl_->In(from.position, a);
    impl_->In(to.position, b);
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(impl_->query->findPath(from.polygon, to.polygon, a, b, &impl_->filter, path, &count,
                                              kMaxPathPolys)) ||
        count == 0)
        return false;
    // A partial path ends in the polygon nearest the goal: aim at its closest point.
    if (path[count - 1] != to.polygon) impl_->query->closestPointOnPoly(path[count - 1], b, b, nullptr);
    float points[kMaxCorners * 3];
    dtPolyRef refs[kMaxCorners];
    int n = 0;
    if (dtStatusFailed(
            impl_->query->findStraightPath(a, b, path, count, points, nullptr, refs, &n, kMaxCorners)))
        return false;
    for (int i = 1; i < n; ++i) {
        // Corners too, at the surface's height (the last one has no polygon of its own).
        float* c = &points[i * 3];
        impl_->query->getPolyHeight(refs[i] != 0 ? refs[i] : path[count - 1], c, &c[1]);
        corners.push_back(impl_->Out(c));
    }
    return true;
}

NavLocation NavMeshData::MoveAlongSurface(const NavLocation& from, Vec3 to) const
{
    float a[3];
    float b[3];
    impl_->In(from.position, a);
    impl_->In(to, b);
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int n = 0;
    if (dtStatusFailed(impl_->query->moveAlongSurface(from.polygon, a, b, &impl_->filter, result, visited, &n,
                                                      kMaxVisited)) ||
        n == 0)
        return from;
    impl_->query->getPolyHeight(visited[n - 1], result, &result[1]);
    return {impl_->Out(result), visited[n - 1]};
}

int NavMeshData::polygonCount() const
{
    const dtNavMesh& m = *impl_->mesh;
    int total = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t != nullptr && t->header != nullptr)
            total += t->header->polyCount;
    return total;
}

int NavMeshData::tileCount() const
{
    const dtNavMesh& m = *impl_->mesh;
    int total = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t != nullptr && t->header != nullptr) ++total;
    return total;
}

} // namespace patrol
