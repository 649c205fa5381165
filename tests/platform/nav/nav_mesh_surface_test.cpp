// Navigation scoped to surfaces: levels side by side, only the chosen one baked.
#include "nav_test.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_mesh_system.h"
#include "platform/physics/ground_plane.h"

#include <string>
#include <vector>

namespace patrol::test {
namespace {

constexpr float kLevelSpacing = 100; // m between level roots
constexpr Vec3 kSurfaceCenter{0, 0, 10};
constexpr Vec3 kSurfaceSize{20, 10, 30}; // the box reaches x -10..10, z -5..25 of its level

// Scenes of level roots side by side over one infinite ground plane at y = 0.
class NavSurfaceTest : public NavSceneTest {
protected:
    static void GroundPlaneAt(float y)
    {
        GameObject* g = GameObject::Create("Ground");
        g->transform()->SetLocalPosition({0, y, 0});
        g->AddComponent<GroundPlane>();
    }

    // Level `n` (from 0): a root at x = 100 n with a surface over its area
    // and a wall across it, from x -6 to 6 at z = 10.
    static NavMeshSurface* Level(int n, bool active)
    {
        GameObject* root = GameObject::Create("Level" + std::to_string(n + 1));
        root->transform()->SetLocalPosition({kLevelSpacing * static_cast<float>(n), 0, 0});
        root->SetActive(active);
        auto* surface = root->AddComponent<NavMeshSurface>();
        surface->center = kSurfaceCenter;
        surface->size = kSurfaceSize;
        Box("Wall", {0, 1, 10}, {12, 2, 1}, root->transform());
        return surface;
    }

    static Vec3 InLevel(int n, Vec3 local)
    {
        return local + Vec3{kLevelSpacing * static_cast<float>(n), 0, 0};
    }

    NavMeshSystem& system() { return NavMeshSystem::Of(*engine); }

    // A walkable point right below or above `p`.
    bool Walkable(Vec3 p)
    {
        const NavMeshData* mesh = system().mesh();
        NavLocation at;
        return mesh != nullptr && mesh->FindNearest(p, {0.05f, 1, 0.05f}, at);
    }
};

TEST_F(NavSurfaceTest, OnlyTheActiveSurfaceIsBakedWithItsColliders)
{
    GroundPlaneAt(0);
    Level(0, false);
    Level(1, true);
    NavMeshAgent* agent = Agent(InLevel(1, {0, 0, 2}));
    ASSERT_TRUE(agent->SetDestination(InLevel(1, {0, 0, 18})));
    EXPECT_GT(agent->remainingDistance(), 18.0f); // round the level's wall, not through it (16 m)
    engine->RunFrames(600);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), InLevel(1, {0, 0, 18})), 0.05f);

    EXPECT_FALSE(Walkable(InLevel(0, {0, 0, 2})));
    EXPECT_FALSE(Agent(InLevel(0, {0, 0, 2}), "Elsewhere")->SetDestination(InLevel(0, {0, 0, 18})));
    EXPECT_FALSE(Walkable(InLevel(1, {0, 0, 40}))); // past the box
    EXPECT_LE(system().mesh()->tileCount(), 4);     // 20 × 30 m at 19.2 m a tile
}

TEST_F(NavSurfaceTest, SwitchingTheActiveSurfaceRebuildsAtTheNextNeed)
{
    GroundPlaneAt(0);
    NavMeshSurface* first = Level(0, true);
    NavMeshSurface* second = Level(1, false);
    NavMeshAgent* soldier = Agent(InLevel(0, {0, 0, 2}));
    ASSERT_TRUE(soldier->SetDestination(InLevel(0, {5, 0, 2})));
    const unsigned built = system().generation();

    // Off and on again before anything needs the mesh: the same surfaces, no rebuild.
    first->gameObject()->SetActive(false);
    first->gameObject()->SetActive(true);
    engine->Frame();
    EXPECT_EQ(system().generation(), built);

    first->gameObject()->SetActive(false);
    second->gameObject()->SetActive(true);
    EXPECT_EQ(system().generation(), built); // lazily, at the next need
    engine->Frame();
    EXPECT_EQ(system().generation(), built + 1);
    EXPECT_FALSE(soldier->isOnNavMesh());
    EXPECT_TRUE(Logged("NavMeshAgent on \"Soldier\" is not close enough to the NavMesh"));
    EXPECT_TRUE(Walkable(InLevel(1, {0, 0, 2})));

    // Disabling the surface itself counts too; with none left the whole scene is baked.
    second->enabled = false;
    EXPECT_TRUE(Walkable(InLevel(0, {0, 0, 2})));
    EXPECT_TRUE(Walkable(InLevel(1, {0, 0, 2})));
    EXPECT_EQ(system().generation(), built + 2);
}

// A surface over nothing but the ground plane bakes a floor the size of its
// box (less the agent's radius at the edges), wherever the box is put.
TEST_F(NavSurfaceTest, GroundPlaneUnderASurfaceGivesAFloorOfItsBox)
{
    struct Case {
        const char* what;
        Vec3 position; // of the surface's object
        Vec3 scale;    // of the surface's object
        float groundY; // m
        Vec3 floorMin; // expected, world
        Vec3 floorMax; // expected, world
        bool hasFloor;
    };
    const Case cases[] = {
        {"at the origin", {0, 0, 0}, {1, 1, 1}, 0, {-10, 0, -5}, {10, 0, 25}, true},
        {"moved", {300, 2, -50}, {1, 1, 1}, 0, {290, 0, -55}, {310, 0, -25}, true},
        {"scaled", {0, 0, 0}, {2, 1, 0.5f}, 0, {-20, 0, -2.5f}, {20, 0, 12.5f}, true},
        {"ground on the box's top face", {0, 0, 0}, {1, 1, 1}, 5, {-10, 5, -5}, {10, 5, 25}, true},
        {"ground below the box", {0, 0, 0}, {1, 1, 1}, -6, {}, {}, false},
    };
    constexpr float kInset = 1.2f;  // m: the agent's radius, rounded up to cells, and a cell to spare
    constexpr float kOutset = 0.2f; // m
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroundPlaneAt(c.groundY);
        GameObject* g = GameObject::Create("Surface");
        g->transform()->SetLocalPosition(c.position);
        g->transform()->SetLocalScale(c.scale);
        auto* surface = g->AddComponent<NavMeshSurface>();
        surface->center = kSurfaceCenter;
        surface->size = kSurfaceSize;
        if (!c.hasFloor) {
            EXPECT_EQ(system().mesh(), nullptr);
        } else {
            const Vec3 lo = c.floorMin;
            const Vec3 hi = c.floorMax;
            const float y = lo.y;
            EXPECT_TRUE(Walkable({(lo.x + hi.x) / 2, y, (lo.z + hi.z) / 2}));
            for (Vec3 p : {Vec3{lo.x + kInset, y, lo.z + kInset}, Vec3{hi.x - kInset, y, hi.z - kInset},
                           Vec3{lo.x + kInset, y, hi.z - kInset}, Vec3{hi.x - kInset, y, lo.z + kInset}})
                EXPECT_TRUE(Walkable(p)) << p.x << ", " << p.z;
            for (Vec3 p :
                 {Vec3{lo.x - kOutset, y, (lo.z + hi.z) / 2}, Vec3{hi.x + kOutset, y, (lo.z + hi.z) / 2},
                  Vec3{(lo.x + hi.x) / 2, y, lo.z - kOutset}, Vec3{(lo.x + hi.x) / 2, y, hi.z + kOutset}})
                EXPECT_FALSE(Walkable(p)) << p.x << ", " << p.z;
        }
        for (GameObject* root : std::vector<GameObject*>(engine->activeScene().roots())) Destroy(root);
        engine->Frame();
    }
}

TEST_F(NavSurfaceTest, SolidsReachingPastTheBoxAreCutToIt)
{
    GameObject* level = GameObject::Create("Level");
    auto* surface = level->AddComponent<NavMeshSurface>();
    surface->center = kSurfaceCenter;
    surface->size = kSurfaceSize;
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, level->transform());
    EXPECT_TRUE(Walkable({8.5f, 0, 23.5f}));
    EXPECT_FALSE(Walkable({10.5f, 0, 10}));
    EXPECT_FALSE(Walkable({0, 0, -5.5f}));
    EXPECT_LE(system().mesh()->tileCount(), 4);
}

} // namespace
} // namespace patrol::test
