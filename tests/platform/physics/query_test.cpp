// Ray casts, sphere casts and overlap tests.
#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"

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
