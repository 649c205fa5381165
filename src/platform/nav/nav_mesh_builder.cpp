/*
 * Turns scene triangles into a tiled Detour navigation mesh by way of Recast's voxel steps. Build
 * checks the settings, lays a grid over the geometry and works out each triangle's extent, then
 * threads claim tile numbers and run one shared, read-only TileJob. Each result goes into its own
 * slot, and the tiles join the mesh only after the threads have finished, on the calling thread.
 * The caller owns the mesh returned; null means there was nothing to walk on or the build was
 * refused or failed.
 */
#include "platform/nav/nav_mesh_builder.h"

#include "platform/core/log.h"
#include "platform/core/threads_available.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_build_settings.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace patrol {
namespace {

// Detour's default query filter passes over polygons with no flag set, so 0 keeps a polygon out of
// paths.
constexpr unsigned short kWalkableFlag = 1;
// The most vertices per polygon that Detour accepts.
constexpr int kVertsPerPoly = 6;

// A Recast object freed by its own function.
template <class T, void (*Free)(T*)> struct Freed {
    void operator()(T* p) const { Free(p); }
};
// Owning pointers let every early return in Run release the stages built so far.
template <class T, void (*Free)(T*)> using RecastPtr = std::unique_ptr<T, Freed<T, Free>>;

// One tile's Detour data (owned until handed to the mesh).
struct TileData {
    // Null data with `failed` unset is a tile with nothing to walk on, which is no error.
    unsigned char* data = nullptr;
    int size = 0;
    bool failed = false;
};

// Holds references to the geometry, settings and triangle bounds, so these must outlive every Run.
// Run changes no member, which is what lets threads share one job.
class TileJob {
public:
    TileJob(const NavGeometry& geo, const NavMeshBuildSettings& s, const std::vector<float>& triBounds)
        : geo_(geo), settings_(s), triBounds_(triBounds)
    {
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.agentMaxSlope;
        // Rounded so that whole cells are never laxer than the settings: headroom and radius go
        // up, climb goes down. With the defaults a 0.5 m radius over 0.3 m cells is 1.67, so 2
        // cells or 0.6 m are kept clear.
        cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        cfg_.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
        cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        cfg_.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
        cfg_.maxSimplificationError = 1.3f;
        // Counted in cells: at 0.3 m, isolated regions under 64 cells (5.76 m²) are dropped, and
        // those up to 400 cells (36 m²) are merged into neighbours where possible.
        cfg_.minRegionArea = 8 * 8;
        cfg_.mergeRegionArea = 20 * 20;
        cfg_.maxVertsPerPoly = kVertsPerPoly;
        cfg_.tileSize = s.tileSize;
        cfg_.borderSize = cfg_.walkableRadius + 3; // voxels past the tile edge, so edges match up
        // With the defaults the border is 2 + 3 = 5 cells, so the grid is 64 + 10 = 74 cells a
        // side.
        cfg_.width = cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.detailSampleDist = s.cellSize * 6;
        cfg_.detailSampleMaxError = s.cellHeight;
    }

    // Builds tile (tx, ty) of the grid whose origin is the geometry's minimum corner.
    TileData Run(int tx, int ty) const
    {
        // Logging and timers are off, and each run has its own context, so threads share none.
        rcContext ctx(false);
        rcConfig cfg = cfg_;
        const Vec3 lo = geo_.boundsMin();
        const Vec3 hi = geo_.boundsMax();
        const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
        // Floors at whole multiples of the cell height (y = 0 above all) land
        // exactly one cell up, which NavMeshData takes off again.
        const float floorY = std::floor(lo.y / cfg.ch) * cfg.ch;
        // Every tile starts at the same height; a lowest point of -0.25 m with 0.2 m cells gives
        // -0.4 m.
        const float tileMin[3] = {lo.x + static_cast<float>(tx) * tileWorld, floorY,
                                  lo.z + static_cast<float>(ty) * tileWorld};
        const float tileMax[3] = {tileMin[0] + tileWorld, hi.y, tileMin[2] + tileWorld};
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] = tileMin[0] - border;
        cfg.bmin[1] = tileMin[1];
        cfg.bmin[2] = tileMin[2] - border;
        cfg.bmax[0] = tileMax[0] + border;
        cfg.bmax[1] = tileMax[1];
        cfg.bmax[2] = tileMax[2] + border;

        // The triangles reaching into the tile and its border.
        std::vector<int> tris;
        const std::vector<int>& all = geo_.triangles();
        for (int t = 0; t < geo_.triangleCount(); ++t) {
            const float* b = &triBounds_[static_cast<std::size_t>(t) * 4];
            // Triangles in the border count too: erosion near the tile edge must see the walls
            // just beyond it, or neighbouring tiles would not match.
            if (b[0] > cfg.bmax[0] || b[1] < cfg.bmin[0] || b[2] > cfg.bmax[2] || b[3] < cfg.bmin[2])
                continue;
            // The copied indices still refer to the full vertex array, which is therefore passed
            // whole below.
            tris.insert(tris.end(), all.begin() + t * 3, all.begin() + t * 3 + 3);
        }
        if (tris.empty()) return {};
        const int ntris = static_cast<int>(tris.size() / 3);

        RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
        if (!solid ||
            !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return Failed();
        // Areas start as not walkable, and only triangles within the slope limit are marked. Steep
        // ones are still rasterised, so they act as obstacles.
        std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
        const float* verts = geo_.vertices().data();
        const int nverts = geo_.vertexCount();
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris,
                                areas.data());
        if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid,
                                  cfg.walkableClimb))
            return Failed();
        // The order matters: this filter can make spans walkable, such as a kerb within climbing
        // height of the floor, while the next two only remove walkability, at ledges and where
        // headroom is short.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return Failed();
        // Later steps read only the compact field, so the spans are freed now to lower the memory
        // each thread holds.
        solid.reset();
        // Shrinking the floor by the agent's radius lets path queries treat the agent as a point.
        // It comes before the regions so that they are cut from the shrunken area.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Failed();
        // Monotone partitioning: the fastest, and its long thin polygons do
        // not matter to agents that follow straightened paths.
        if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return Failed();

        RecastPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
        if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
            return Failed();
        if (cset->nconts == 0) return {};
        RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
        if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Failed();
        // Adds height detail that the coarse polygons lack, sampled from the compact field, which
        // must therefore still exist here.
        RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
        if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *dmesh))
            return Failed();
        if (pmesh->npolys == 0) return {};
        // Recast leaves the flags for its user to fill in.
        for (int i = 0; i < pmesh->npolys; ++i)
            pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        // These three are in metres, unlike the cell counts in the Recast configuration.
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.agentMaxClimb;
        params.tileX = tx;
        // Detour's tile y runs along world z.
        params.tileY = ty;
        // The contour step has already taken the border off these bounds, so they are the tile's
        // own.
        std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
        std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        TileData out;
        if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return Failed();
        return out;
    }

private:
    static TileData Failed()
    {
        TileData t;
        t.failed = true;
        return t;
    }

    const NavGeometry& geo_;
    const NavMeshBuildSettings& settings_;
    const std::vector<float>& triBounds_; // min x, max x, min z, max z per triangle
    rcConfig cfg_{};
};

// The smallest number of bits whose power of two is at least n: 1 gives 0, 5 gives 3, 4096 gives
// 12.
int NextPowerOfTwoBits(int n)
{
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

} // namespace

dtNavMesh* NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings)
{
    if (geometry.empty()) return nullptr;
    // Written as a negated test so that NaN is refused too.
    if (!(settings.cellSize >= 0.01f && settings.cellHeight >= 0.01f)) {
        Log::Write("NavMesh: cell size and cell height must be at least 0.01 m; no mesh built");
        return nullptr;
    }
    NavMeshBuildSettings s = settings;
    // The grid below and the job must agree on the tile size, so both use this clamped copy.
    s.tileSize = std::clamp(s.tileSize, 16, 1024);

    const Vec3 lo = geometry.boundsMin();
    const Vec3 hi = geometry.boundsMax();
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // A part-filled tile counts as a whole one: 50 m over 19.2 m tiles is 2.6, so 3. Geometry with
    // no width still gets one.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileWorld)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileWorld)));
    // A polygon reference has 22 bits for tile and polygon numbers together;
    // keep at least 1024 polygons per tile.
    const int tileBits = NextPowerOfTwoBits(tilesX * tilesZ);
    if (tileBits > 12) {
        Log::Write("NavMesh: the scene spans " + std::to_string(tilesX * tilesZ) +
                   " tiles, too many; raise the cell size or the tile size");
        return nullptr;
    }

    // Worked out once, so that each tile can reject a triangle with four comparisons.
    std::vector<float> triBounds(static_cast<std::size_t>(geometry.triangleCount()) * 4);
    const std::vector<float>& v = geometry.vertices();
    const std::vector<int>& t = geometry.triangles();
    for (int i = 0; i < geometry.triangleCount(); ++i) {
        float* b = &triBounds[static_cast<std::size_t>(i) * 4];
        // Inverted limits, so the first vertex replaces both ends.
        b[0] = b[2] = 1e30f;
        b[1] = b[3] = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const auto at = static_cast<std::size_t>(t[static_cast<std::size_t>(i * 3 + k)]) * 3;
            b[0] = std::min(b[0], v[at]);
            b[1] = std::max(b[1], v[at]);
            b[2] = std::min(b[2], v[at + 2]);
            b[3] = std::max(b[3], v[at + 2]);
        }
    }

    const TileJob job(geometry, s, triBounds);
    const int tileCount = tilesX * tilesZ;
    std::vector<TileData> tiles(static_cast<std::size_t>(tileCount));
    std::atomic<int> next{0};
    // The atomic counter gives each tile to one thread, and the slots are allocated beforehand, so
    // no lock is needed. In a grid 3 tiles wide, number 7 is tile (1, 2).
    auto work = [&] {
        for (int i = next++; i < tileCount; i = next++)
            tiles[static_cast<std::size_t>(i)] = job.Run(i % tilesX, i / tilesX);
    };
    // The library may report 0 when the count is unknown.
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads =
        ThreadsAvailable() ? std::clamp(s.buildThreads > 0 ? s.buildThreads : hardware, 1, tileCount) : 1;
    {
        // The calling thread works as well, hence the count from 1. Leaving the block joins the
        // pool, so all slots are filled before they are read.
        std::vector<std::jthread> pool;
        for (int i = 1; i < threads; ++i) pool.emplace_back(work);
        work();
    }

    dtNavMeshParams params{};
    // The same corner in x and z that Run measures tiles from; otherwise Detour would look up
    // points in the wrong tile.
    params.orig[0] = lo.x;
    params.orig[1] = lo.y;
    params.orig[2] = lo.z;
    params.tileWidth = params.tileHeight = tileWorld;
    // Nine tiles need 4 bits, giving room for 16 tiles and leaving 18 bits, or 262144 polygons,
    // for each.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    dtNavMesh* mesh = dtAllocNavMesh();
    bool ok = mesh != nullptr && dtStatusSucceed(mesh->init(&params));
    int added = 0;
    // The loop carries on after a failure so that the remaining buffers are still freed.
    for (TileData& tile : tiles) {
        if (tile.failed) ok = false;
        if (tile.data == nullptr) continue;
        // The flag hands the buffer to the mesh, which frees it with itself; a buffer not taken
        // stays ours to free.
        if (ok && dtStatusSucceed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            ++added;
        } else {
            dtFree(tile.data);
        }
    }
    if (!ok) Log::Write("NavMesh: building the navigation mesh failed (out of memory?)");
    // A mesh without tiles also becomes null, but without a log line, since a scene with no
    // walkable floor is not a failure.
    if (!ok || added == 0) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return mesh;
}

} // namespace patrol
