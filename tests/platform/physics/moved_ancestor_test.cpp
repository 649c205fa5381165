// Colliders deep in a hierarchy: queries see them where an ancestor's move,
// turn, scale or change of parent has put them, within the same frame.
#include "physics_fixture.h"
#include "platform/physics/physics.h"

#include <string>

namespace patrol::test::physics {
namespace {

class PhysicsMovedAncestors : public PhysicsTest {
protected:
    // A box at the end of `links` objects, each a child of the one before.
    static BoxCollider* BoxBelow(Transform* top, int links, Vec3 at, bool trigger = false)
    {
        Transform* t = top;
        for (int i = 0; i < links; ++i) t = GameObject::Create("Link" + std::to_string(i), t)->transform();
        GameObject* g = GameObject::Create("Box", t);
        g->transform()->SetLocalPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = trigger;
        return box;
    }

    // How far along +z from the origin the ray meets a collider; -1 for nothing.
    static float Ahead(RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore)
    {
        return Physics::Raycast({0, 0, 0}, Vec3::forward(), hit, 100, triggers) ? hit.distance : -1;
    }
};

TEST_F(PhysicsMovedAncestors, StaticColliderFollowsItsTopAncestor)
{
    Transform* top = GameObject::Create("Top")->transform();
    BoxBelow(top, 3, {0, 0, 10});
    RaycastHit hit;
    EXPECT_NEAR(Ahead(hit), 9.5f, 1e-3f);
    top->SetLocalPosition({0, 0, 5});
    EXPECT_NEAR(Ahead(hit), 14.5f, 1e-3f);
    top->SetLocalScale({1, 1, 2}); // the box is 2 m deep now, 30 m away
    EXPECT_NEAR(Ahead(hit), 24, 1e-3f);
    top->SetLocalEulerAngles({0, 90, 0}); // swung off the ray
    EXPECT_EQ(Ahead(hit), -1);
}

TEST_F(PhysicsMovedAncestors, PartsAndTriggersOfABodyFollowALinkInBetween)
{
    GameObject* car = GameObject::Create("Car");
    Rigidbody* rb = Body(car, false, true);
    Transform* group = GameObject::Create("Group", car->transform())->transform();
    BoxBelow(group, 2, {0, 0, 10});
    BoxBelow(group, 2, {0, 0, 6}, true);
    RaycastHit hit;
    EXPECT_NEAR(Ahead(hit), 9.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(Ahead(hit, QueryTriggers::Collide), 5.5f, 1e-3f);
    group->SetLocalPosition({0, 0, 20}); // the body itself stays put
    EXPECT_NEAR(Ahead(hit), 29.5f, 1e-3f);
    EXPECT_NEAR(Ahead(hit, QueryTriggers::Collide), 25.5f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(Ahead(hit), 29.5f, 1e-3f);
}

TEST_F(PhysicsMovedAncestors, ColliderJoinsTheBodyAnAncestorIsMovedUnder)
{
    Transform* holder = GameObject::Create("Holder")->transform();
    BoxBelow(holder, 2, {0, 0, 10});
    GameObject* car = GameObject::Create("Car");
    Rigidbody* rb = Body(car, false, true);
    RaycastHit hit;
    ASSERT_NEAR(Ahead(hit), 9.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    holder->SetParent(car->transform());
    ASSERT_NEAR(Ahead(hit), 9.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, rb);
    holder->SetParent(nullptr);
    ASSERT_NEAR(Ahead(hit), 9.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// Between two queries the world catches up with only what changed: each
// change below comes after a query has just read the scene, and the next
// query must see it.
TEST_F(PhysicsMovedAncestors, EachChangeSinceTheLastQueryIsSeenByTheNext)
{
    Transform* top = GameObject::Create("Top")->transform();
    BoxCollider* box = BoxBelow(top, 2, {0, 0, 10});
    RaycastHit hit;
    ASSERT_NEAR(Ahead(hit), 9.5f, 1e-3f);
    box->size = {1, 1, 3}; // fields alone, nothing moved
    EXPECT_NEAR(Ahead(hit), 8.5f, 1e-3f);
    box->center = {0, 0, -1};
    EXPECT_NEAR(Ahead(hit), 7.5f, 1e-3f);
    box->isTrigger = true;
    EXPECT_EQ(Ahead(hit), -1);
    EXPECT_NEAR(Ahead(hit, QueryTriggers::Collide), 7.5f, 1e-3f);
    box->isTrigger = false;
    top->SetLocalPosition({0, 0, 2}); // the top moved after its pose was read
    EXPECT_NEAR(Ahead(hit), 9.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    Rigidbody* rb = Body(top->gameObject(), false, true); // a body above it now
    EXPECT_NEAR(Ahead(hit), 9.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, rb);
    box->size = {1, 1, 1}; // a part of a body changes its shape
    EXPECT_NEAR(Ahead(hit), 10.5f, 1e-3f);
    box->enabled = false;
    EXPECT_EQ(Ahead(hit), -1);
    box->enabled = true;
    EXPECT_NEAR(Ahead(hit), 10.5f, 1e-3f);
    rb->enabled = false;
    EXPECT_NEAR(Ahead(hit), 10.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsMovedAncestors, TriggerOfAFallingBodyIsFoundWhereTheBodyFell)
{
    GameObject* crate = Box("Crate", {0, 0, 10});
    Body(crate, true, false);
    BoxBelow(crate->transform(), 1, {0, 0, -3}, true);
    RaycastHit hit;
    ASSERT_NEAR(Ahead(hit, QueryTriggers::Collide), 6.5f, 1e-3f);
    Steps(30); // only the physics steps move it
    const float y = crate->transform()->position().y;
    ASSERT_LT(y, -1.0f);
    EXPECT_EQ(Ahead(hit, QueryTriggers::Collide), -1); // fallen below the ray
    const Vec3 up{0, y, 0};
    EXPECT_TRUE(Physics::Raycast(up, Vec3::forward(), hit, 100, QueryTriggers::Collide));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

} // namespace
} // namespace patrol::test::physics
