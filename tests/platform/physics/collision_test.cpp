// Collision callbacks between solid colliders: who hears them and what they say.
#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace patrol::test::physics {
namespace {

class PhysicsCollisions : public PhysicsTest {};

TEST_F(PhysicsCollisions, BoxFallingOnGroundHearsTheGroundAndTheGroundHearsTheBox)
{
    GameObject* ground = Ground();
    ContactRecorder* groundLog = Record(ground);
    GameObject* box = Box("Crate", {0, 2, 0});
    Rigidbody* rb = Body(box);
    ContactRecorder* boxLog = Record(box);
    Steps(120);

    ASSERT_EQ(boxLog->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 0);
    const int enter = boxLog->StepsOf("CollisionEnter")[0];
    EXPECT_EQ(boxLog->Count("CollisionStay Ground"), counter->steps - enter);
    // The box comes to rest on the plane.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);

    const Collision& hit = boxLog->firstCollision;
    EXPECT_EQ(hit.collider, ground->GetComponent<GroundPlane>());
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& c : hit.contacts) {
        EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f); // from the ground towards the box
        EXPECT_NEAR(c.point.y, 0.0f, 0.1f);   // it struck at speed: some overlap
    }
    EXPECT_GT(hit.relativeVelocity.y, 4.0f); // the ground rushing up at the falling box
    EXPECT_GT(hit.impulse.y, 0.0f);

    const Collision& seen = groundLog->firstCollision;
    EXPECT_EQ(seen.collider, box->GetComponent<BoxCollider>());
    EXPECT_EQ(seen.rigidbody, rb);
    EXPECT_EQ(seen.transform, box->transform());
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seen.relativeVelocity.y, -4.0f);
    EXPECT_EQ(groundLog->StepsOf("CollisionEnter"), std::vector<int>{enter});
}

TEST_F(PhysicsCollisions, PartOnChildObjectReportsItselfToBothSides)
{
    Ground();
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0, 3, 0});
    ContactRecorder* cartLog = Record(cart);
    Body(cart)->freezeRotation = true;
    // Two parts: the cart's own box and a wheel below it, on a child object.
    cart->AddComponent<BoxCollider>()->size = {2, 0.5f, 1};
    GameObject* wheel = Ball("Wheel", {0, 2.25f, 0}, 0.5f);
    wheel->transform()->SetParent(cart->transform());
    ContactRecorder* wheelLog = Record(wheel);

    // Queries name the part that was hit, and the body it belongs to.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.collider, cart->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 6.75f, 1e-3f);
    // From below the ground (which contains the start, so is not hit).
    ASSERT_TRUE(Physics::Raycast({0, -0.5f, 0}, Vec3::up(), hit, 10));
    EXPECT_EQ(hit.collider, wheel->GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, cart->transform());
    EXPECT_NEAR(hit.point.y, 1.75f, 1e-3f);

    // Only the wheel lands; its object and the body's object both hear it.
    Steps(60);
    EXPECT_EQ(wheelLog->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(cartLog->Count("CollisionEnter Ground"), 1);
    EXPECT_NEAR(wheel->transform()->position().y, 0.5f, 0.02f);
}

// Removes whatever hits it, as a wreck-eating barrier would.
class Crusher : public Behaviour {
public:
    void OnCollisionEnter(Collision& c) override { Destroy(c.gameObject); }
};

// Counts collisions heard by objects that will not outlive the test.
int g_heard = 0;
class Witness : public Behaviour {
public:
    void OnCollisionEnter(Collision&) override { ++g_heard; }
};

TEST_F(PhysicsCollisions, CallbacksMayDestroyWhatTheyTouch)
{
    GameObject* ground = Ground();
    ground->AddComponent<Crusher>();
    ContactRecorder* groundLog = Record(ground);
    g_heard = 0;
    for (GameObject* ball : {Ball("A", {0, 1, 0}), Ball("B", {2, 1.5f, 0})}) {
        ball->AddComponent<Witness>();
        Body(ball);
    }
    Steps(40);
    // The ground heard both arrive; each ball was gone before its own side was told.
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(groundLog->Count("CollisionStay"), 0);
    EXPECT_EQ(g_heard, 0);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(PhysicsCollisions, BodiesThatPartHearExit)
{
    GameObject* ground = Ground();
    ContactRecorder* groundLog = Record(ground);
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    Rigidbody* rb = Body(ball);
    Steps(10);
    ASSERT_EQ(groundLog->Count("CollisionEnter Ball"), 1);
    rb->SetVelocity({0, 8, 0});
    Steps(10);
    EXPECT_EQ(groundLog->Count("CollisionExit Ball"), 1);
}

TEST_F(PhysicsCollisions, TogglingKinematicKeepsTheBodyColliding)
{
    Ground();
    GameObject* box = Box("Crate", {0, 0.5f, 0});
    Rigidbody* rb = Body(box);
    ContactRecorder* log = Record(box);
    Steps(20);
    rb->isKinematic = true;
    box->transform()->SetPosition({0, 3, 0});
    Steps(20);
    EXPECT_EQ(box->transform()->position().y, 3.0f); // held by its transform
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.transform, box->transform());

    rb->isKinematic = false;
    Steps(120);
    // It fell again and landed on the ground instead of passing through it.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(log->Count("CollisionEnter Ground"), 2);
}

// Freezes in place on first contact, as the bear does when it reaches the player.
class Freezer : public Behaviour {
public:
    void OnCollisionEnter(Collision&) override
    {
        auto* rb = GetComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->WakeUp(); // applies the switch at once, inside the callback
    }
};

TEST_F(PhysicsCollisions, SwitchingToKinematicInsideACallback)
{
    GameObject* ground = Ground();
    ContactRecorder* groundLog = Record(ground);
    GameObject* bear = Box("Bear", {0, 2, 0});
    Body(bear);
    bear->AddComponent<Freezer>();
    Steps(60);
    const float y = bear->transform()->position().y;
    EXPECT_LT(y, 0.6f);
    EXPECT_EQ(groundLog->Count("CollisionEnter Bear"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit Bear"), 1); // kinematic and static bodies do not collide
    Steps(10);
    EXPECT_EQ(bear->transform()->position().y, y);
}

TEST_F(PhysicsCollisions, KinematicBodyPushesDynamicOnes)
{
    Ground();
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0});
    Rigidbody* kinematic = Body(pusher, true, true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0});
    Body(crate);
    for (int i = 0; i < 50; ++i) {
        kinematic->MovePosition(pusher->transform()->position() + Vec3{0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_GT(crate->transform()->position().x, 0.5f);
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f);
}

// A kinematic body that a dynamic body carries (a bumper on a horse) touches
// what it meets, static or not, without shoving it, and its collisions reach
// the carrier too; set down from its carrier it pushes as any kinematic body.
TEST_F(PhysicsCollisions, ACarriedKinematicBodyTouchesWithoutPushingAndTellsItsCarrier)
{
    Ground();
    GameObject* cart = Box("Cart", {-3, 0.5f, 0});
    Body(cart)->freezeRotation = true;
    ContactRecorder* cartLog = Record(cart);
    GameObject* nose = Box("Nose", {-1.8f, 0.5f, 0}, {1, 0.6f, 0.6f});
    nose->transform()->SetParent(cart->transform());
    Body(nose, false, true);
    ContactRecorder* noseLog = Record(nose);
    GameObject* crate = Box("Crate", {-1, 0.5f, 0}); // overlapping the nose
    Body(crate);
    ContactRecorder* crateLog = Record(crate);
    Box("Wall", {-2, 0.5f, 0.45f}, {0.6f, 1, 0.4f}); // static, grazing the nose's side only
    Steps(30);

    EXPECT_NEAR(crate->transform()->position().x, -1.0f, 0.01f);
    EXPECT_NEAR(cart->transform()->position().x, -3.0f, 0.01f);
    for (const char* other : {"CollisionEnter Crate", "CollisionEnter Wall"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(noseLog->Count(other), 1);
        EXPECT_EQ(cartLog->Count(other), 1);
    }
    EXPECT_EQ(crateLog->Count("CollisionEnter Nose"), 1);

    cart->GetComponent<Rigidbody>()->enabled = false;
    Steps(30);
    EXPECT_GT(crate->transform()->position().x, -0.85f); // pushed out of the nose
}

} // namespace
} // namespace patrol::test::physics
