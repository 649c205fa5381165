// Ray casts, sphere casts and overlap tests.
#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace patrol::test::physics {
namespace {

class PhysicsQueries : public PhysicsTest {};

TEST_F(PhysicsQueries, RaySkipsTriggerAndHitsTheWallBehindIt)
{
    GameObject* zone = Box("Zone", {0, 0, 5}, {4, 4, 2}, true);
    GameObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), hit, 100));
    EXPECT_EQ(hit.gameObject, wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // Asked for, the trigger is the first thing on the way.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), hit, 100, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject, zone);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    // Everything along the ray, nearest first.
    const std::vector<RaycastHit> all =
        Physics::RaycastAll({0, 0, 0}, Vec3::forward(), 100, QueryTriggers::Collide);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject, zone);
    EXPECT_EQ(all[1].gameObject, wall);
}

TEST_F(PhysicsQueries, RayLimitsAndStartingInside)
{
    Box("Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward(), hit, 9)); // short of the wall
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward(), hit, 0));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward(), hit, -5));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::zero(), hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, hit)); // any length of direction, no limit
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // A ray that starts inside a collider does not hit that collider.
    EXPECT_FALSE(Physics::Raycast({0, 0, 10}, Vec3::forward(), hit));
}

TEST_F(PhysicsQueries, QueriesSeeObjectsMovedThisFrame)
{
    GameObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), hit));
    wall->transform()->SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    // A body, and a collider created and moved within the frame.
    GameObject* crate = Box("Crate", {0, 0, 5});
    Body(crate, false);
    crate->transform()->SetPosition({0, 0, 7});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), hit));
    EXPECT_EQ(hit.gameObject, crate);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

TEST_F(PhysicsQueries, SphereCastStopsAtTheFirstThingInItsPath)
{
    GameObject* target = Box("Target", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vec3::forward(), hit, 50));
    EXPECT_EQ(hit.gameObject, target);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-2f); // the centre stops a radius short of the face
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // A sphere reaches what a ray would miss.
    EXPECT_TRUE(Physics::SphereCast({1.4f, 0, 0}, 0.5f, Vec3::forward(), hit, 50));
    EXPECT_FALSE(Physics::Raycast({1.4f, 0, 0}, Vec3::forward(), hit, 50));
    // A wall between probe and target hides the target.
    GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 0.5f});
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vec3::forward(), hit, 50));
    EXPECT_EQ(hit.gameObject, wall);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, Vec3::forward(), hit, 4));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0, Vec3::forward(), hit, 50));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, Vec3::forward(), hit, 0));
}

TEST_F(PhysicsQueries, SphereCastFromInsideItsOwnBodyIgnoresIt)
{
    // A lookout probing ahead from inside its own capsule.
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->AddComponent<CapsuleCollider>();
    Body(soldier, false, true);
    GameObject* player = Box("Player", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.4f, Vec3::forward(), hit, 20));
    EXPECT_EQ(hit.gameObject, player);
    EXPECT_EQ(hit.transform, player->transform());
}

// Many balls scattered about, probed from every side: the cast must name the
// ball its sphere truly meets first (worked out by hand: the ray against a
// ball grown by the probe's radius), however the balls lie in the world.
TEST_F(PhysicsQueries, SphereCastNamesTheNearestOfManyInItsPath)
{
    std::mt19937 rng(15);
    std::uniform_real_distribution<float> spread(-12, 12);
    struct Placed {
        GameObject* ball;
        Vec3 centre;
        float radius;
    };
    std::vector<Placed> balls;
    for (int i = 0; i < 60; ++i) {
        const Vec3 c{spread(rng), spread(rng) * 0.25f, spread(rng)};
        const float r = 0.3f + 0.05f * static_cast<float>(i % 8);
        balls.push_back({Ball("Ball" + std::to_string(i), c, r), c, r});
    }
    constexpr float probe = 0.25f;
    auto firstMet = [&](Vec3 origin, Vec3 dir, float reach, float& nearest, float& second) {
        const Placed* first = nullptr;
        nearest = second = reach;
        for (const Placed& b : balls) {
            const float grown = b.radius + probe;
            const Vec3 to = b.centre - origin;
            const float along = Vec3::Dot(to, dir);
            const float miss = to.sqrMagnitude() - along * along;
            if (miss > grown * grown) continue;
            const float d = along - std::sqrt(grown * grown - miss);
            if (d < 0 || d >= second) continue;
            if (d < nearest) {
                second = nearest;
                nearest = d;
                first = &b;
            } else {
                second = d;
            }
        }
        return first;
    };
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec3 origin{spread(rng), spread(rng) * 0.25f, spread(rng)};
        const Vec3 dir = Vec3{spread(rng), spread(rng) * 0.1f, spread(rng)}.normalized();
        bool clear = true; // starting inside a ball skips it: not what this looks at
        for (const Placed& b : balls)
            clear = clear && Vec3::Distance(origin, b.centre) > b.radius + probe + 0.01f;
        if (!clear) continue;
        float nearest = 0, second = 0;
        const Placed* expected = firstMet(origin, dir, 20, nearest, second);
        if (expected != nullptr && second - nearest < 0.02f) continue; // too close to call
        RaycastHit hit;
        const bool found = Physics::SphereCast(origin, probe, dir, hit, 20);
        ASSERT_EQ(found, expected != nullptr) << "cast " << i;
        ++checked;
        if (!found) continue;
        EXPECT_EQ(hit.gameObject, expected->ball) << "cast " << i;
        EXPECT_NEAR(hit.distance, nearest, 5e-3f) << "cast " << i;
    }
    EXPECT_GT(checked, 250);
}

TEST_F(PhysicsQueries, OverlapSphereFindsCollidersReachingIntoIt)
{
    // The long box's centre is 4 m away, but its end is within the sphere.
    GameObject* plank = Box("Plank", {4, 0, 0}, {7, 0.2f, 0.2f});
    Body(plank, false);
    GameObject* near = Ball("Near", {0, 1.5f, 0});
    Box("Far", {0, 0, 4}); // wholly outside: nearest face 3.5 m away
    Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    const std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject(), plank); // in the order they were enabled
    EXPECT_EQ(found[1]->gameObject(), near);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2, QueryTriggers::Collide).size(), 3u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
}

} // namespace
} // namespace patrol::test::physics
