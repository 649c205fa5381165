// Each level's city as content lays it: only the level being played has one,
// its walls keep clear of everything the level's play runs through (the
// chase and runner routes, the checkpoints, the start points and the gang),
// and every enemy can walk to the player's start round the blocks.
#include "combat/enemy_ai.h"
#include "gameplay/gameplay_fixture.h"
#include "platform/nav/nav_location.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_system.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object_path.h"
#include "platform/spline/waypoint_path.h"

#include <cmath>
#include <string>
#include <vector>

namespace patrol::test {
namespace {

// A point that must stay clear, and how much room round it: a horse or a
// car is about a metre either side of its path.
struct Clearance {
    std::string what;
    Vec3 point;
    float margin;
};

class LevelCityTest : public GameplayTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        GameplayTest::SetUp();
        GameConstants::activeLevel = GetParam();
        GameConstants::ActiveCar1 = true;
        ASSERT_NO_FATAL_FAILURE(LoadGamePlayContent());
        level = FindByPath(("Levels/Level" + std::to_string(GetParam())).c_str());
        ASSERT_NE(level, nullptr);
        city = FindByPath(("Levels/Level" + std::to_string(GetParam()) + "/City").c_str());
        ASSERT_NE(city, nullptr);
    }

    // The city's colliders that `c.point` lies within `c.margin` of.
    std::vector<std::string> WallsAt(const Clearance& c) const
    {
        std::vector<std::string> hits;
        city->ForEachInSubtree(true, [&](GameObject& g) {
            for (BoxCollider* box : g.GetComponents<BoxCollider>()) {
                const Transform& t = *g.transform();
                const Vec3 scale = t.lossyScale();
                const Vec3 centre = t.position() + t.rotation() * Vec3::Scale(box->center, scale);
                const Vec3 local = Quaternion::Inverse(t.rotation()) * (c.point - centre);
                const Vec3 half = Vec3::Scale(box->size, scale) * 0.5f;
                // The margin across only: a wall's height is its own.
                if (std::abs(local.x) < half.x + c.margin && std::abs(local.z) < half.z + c.margin &&
                    local.y > -half.y && local.y < half.y)
                    hits.push_back(g.path());
            }
            return true;
        });
        return hits;
    }

    // What the level's play runs through, as it stands at the start.
    std::vector<Clearance> PlayedPlaces() const
    {
        std::vector<Clearance> out;
        level->ForEachInSubtree(true, [&](GameObject& g) {
            if (Under(g, "City") || Under(g, "Traffic")) return true;
            const std::string& name = g.name;
            if (auto* path = g.GetComponent<WaypointPath>()) {
                const std::vector<Vec3> points = path->WorldPoints();
                for (std::size_t i = 0; i + 1 < points.size(); ++i)
                    for (float f = 0; f < 1; f += 0.05f)
                        out.push_back(
                            {name, points[i] + (points[i + 1] - points[i]) * f + Vec3(0, 1, 0), 1.2f});
            }
            const bool start = name == "PlayerStart" || name == "HorseStart" ||
                               name.starts_with("CheckPoint") || g.GetComponent<EnemyAI>() != nullptr ||
                               name.starts_with("Enemy") || name == "Detector" || name == "Runner";
            if (start) out.push_back({name, g.transform()->position() + Vec3(0, 1, 0), 0.8f});
            return true;
        });
        return out;
    }

    // Whether `g` is the level's child named `name` or lies under it.
    bool Under(const GameObject& g, const char* name) const
    {
        for (const Transform* t = g.transform(); t != nullptr && t != level->transform(); t = t->parent())
            if (t->parent() == level->transform() && t->gameObject()->name == name) return true;
        return false;
    }

    GameObject* level = nullptr;
    GameObject* city = nullptr;
};

TEST_P(LevelCityTest, OnlyThePlayedLevelLaysItsCity)
{
    EXPECT_GT(city->transform()->childCount(), 0);
    for (int other = 1; other <= 8; ++other)
        if (other != GetParam()) {
            EXPECT_EQ(FindByPath(("Levels/Level" + std::to_string(other) + "/City").c_str()), nullptr)
                << other;
        }
}

TEST_P(LevelCityTest, RoutesCheckpointsAndStartsStayClearOfTheCitysWalls)
{
    const std::vector<Clearance> places = PlayedPlaces();
    ASSERT_GT(places.size(), 20u);
    for (const Clearance& c : places) {
        const std::vector<std::string> hits = WallsAt(c);
        EXPECT_TRUE(hits.empty()) << c.what << " at " << c.point.x << ", " << c.point.z << " meets "
                                  << hits.front();
    }
}

TEST_P(LevelCityTest, EveryEnemyCanWalkToThePlayersStart)
{
    const NavMeshData* mesh = NavMeshSystem::Of(*engine).mesh();
    ASSERT_NE(mesh, nullptr);
    const Vec3 start = FindByPath(("Levels/Level" + std::to_string(GetParam()) + "/PlayerStart").c_str())
                           ->transform()
                           ->position();
    NavLocation goal;
    ASSERT_TRUE(mesh->FindNearest(start, {2, 2, 2}, goal));
    int enemies = 0;
    level->ForEachInSubtree(true, [&](GameObject& g) {
        if (g.GetComponent<EnemyAI>() == nullptr) return true;
        ++enemies;
        NavLocation from;
        std::vector<Vec3> corners;
        const bool found = mesh->FindNearest(g.transform()->position(), {2, 2, 2}, from) &&
                           mesh->FindPath(from, goal, corners) && !corners.empty();
        EXPECT_TRUE(found) << g.path() << " finds no way";
        if (found) {
            EXPECT_LT(Vec3::Distance(corners.back(), goal.position), 0.5f)
                << g.path() << " gets no nearer than " << corners.back().x << ", " << corners.back().z;
        }
        return true;
    });
    EXPECT_GT(enemies, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCityTest, ::testing::Range(1, 9));

} // namespace
} // namespace patrol::test
