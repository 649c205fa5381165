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

} // namespace
} // namespace patrol::test::physics
