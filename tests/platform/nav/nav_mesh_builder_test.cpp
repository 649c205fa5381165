// The navigation build runs its tiles on several threads: the mesh it makes
// must not depend on how many there are or in which order they finish.
#include "nav_test.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_build_settings.h"
#include "platform/nav/nav_mesh_data.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace patrol::test {
namespace {

class NavBuild : public NavSceneTest {};

// Where the mesh puts a grid of probe points and the paths between them:
// polygon references carry tile numbers, so tiles added in another order
// would show here.
struct Probe {
    int polygons = 0;
    int tiles = 0;
    std::vector<NavLocation> nearest;
    std::vector<std::vector<Vec3>> paths;
};

Probe Sample(const NavMeshData& mesh)
{
    Probe p;
    p.polygons = mesh.polygonCount();
    p.tiles = mesh.tileCount();
    for (float x = -38; x <= 38; x += 7.3f)
        for (float z = -38; z <= 38; z += 7.3f) {
            NavLocation at;
            mesh.FindNearest({x, 0, z}, {2, 4, 2}, at);
            p.nearest.push_back(at);
        }
    for (std::size_t i = 0; i + 7 < p.nearest.size(); i += 5) {
        std::vector<Vec3> corners;
        mesh.FindPath(p.nearest[i], p.nearest[p.nearest.size() - 1 - i], corners);
        p.paths.push_back(corners);
    }
    return p;
}

TEST_F(NavBuild, OneThreadAndManyMakeTheSameMesh)
{
    // An 80 m yard with a scatter of crates: about a hundred small tiles.
    GameObject* root = GameObject::Create("Yard");
    NavGeometry geometry;
    geometry.AddFloor({-40, 0, -40}, {40, 0, 40});
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>((i * 37) % 70 - 35);
        const float z = static_cast<float>((i * 53) % 70 - 35);
        geometry.AddBox(*root->transform(), {x, 0.75f, z}, {1.5f + static_cast<float>(i % 3), 1.5f, 2});
    }
    NavMeshBuildSettings settings;
    settings.tileSize = 32;

    settings.buildThreads = 1;
    const std::unique_ptr<NavMeshData> serial = NavMeshData::Build(geometry, settings);
    ASSERT_NE(serial, nullptr);
    const Probe expected = Sample(*serial);
    ASSERT_GT(expected.tiles, 50);
    const auto onMesh = std::count_if(expected.nearest.begin(), expected.nearest.end(),
                                      [](const NavLocation& l) { return l.valid(); });
    ASSERT_GT(onMesh, static_cast<long>(expected.nearest.size() / 2)) << "the probes must find the yard";
    for (int threads : {2, 3, 8, 16}) {
        settings.buildThreads = threads;
        const std::unique_ptr<NavMeshData> parallel = NavMeshData::Build(geometry, settings);
        ASSERT_NE(parallel, nullptr);
        const Probe got = Sample(*parallel);
        EXPECT_EQ(got.polygons, expected.polygons) << threads << " threads";
        EXPECT_EQ(got.tiles, expected.tiles) << threads << " threads";
        ASSERT_EQ(got.nearest.size(), expected.nearest.size());
        for (std::size_t i = 0; i < got.nearest.size(); ++i) {
            EXPECT_EQ(got.nearest[i].polygon, expected.nearest[i].polygon)
                << threads << " threads, probe " << i;
            EXPECT_EQ(got.nearest[i].position, expected.nearest[i].position)
                << threads << " threads, probe " << i;
        }
        EXPECT_EQ(got.paths, expected.paths) << threads << " threads";
    }
}

} // namespace
} // namespace patrol::test
