// Rigid bodies: forces in every mode, explosions, bad settings, the
// registry, and runs that repeat bit for bit.
#include "physics_fixture.h"
#include "platform/core/quaternion.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"

#include <cstring>
#include <memory>

namespace patrol::test::physics {
namespace {

// These tests drive Rigidbody through its public calls and compare the motion after a known number
// of physics steps with values worked out by hand. Forces are queued first and read back only
// after Steps has run the simulation, and most scenes turn gravity off so that the push under test
// is the only cause of motion. The last test works differently: RunScene builds and steps an
// engine of its own, and two of its runs are compared byte by byte.
class PhysicsRigidbody : public PhysicsTest {};

TEST_F(PhysicsRigidbody, ForceModesChangeVelocityByTheirRules)
{
    struct Case {
        ForceMode mode;
        float expected; // m/s after one step, for a push of 10 on 2 kg
    };
    // With a step of 0.02 s these come to 0.1, 0.2, 5 and 10 m/s. Force and Impulse divide by the
    // mass of 2; Force and Acceleration are scaled by the step length.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* g = Box("Crate", {0, 50, 0});
        Rigidbody* rb = Body(g, false);
        rb->mass = 2;
        rb->angularDrag = 0;
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.0f, 1e-6f);
        // The next case puts its crate at the same spot, where two boxes would overlap and push
        // each other apart.
        Destroy(g);
    }
}

TEST_F(PhysicsRigidbody, TorqueAndOffCentreForcesTurnTheBody)
{
    GameObject* g = Box("Crate", {0, 50, 0});
    Rigidbody* rb = Body(g, false);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 5.0f, 0.01f);
    // Clears the spin left by the torque, so that the next check sees only what the off-centre
    // push adds.
    rb->SetAngularVelocity({});
    // The push acts 0.5 m along x from the centre: (0.5, 0, 0) crossed with (0, 0, 1) is -0.5
    // about y, so the body must both move and turn.
    rb->AddForceAtPosition({0, 0, 1}, {0.5f, 50, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(rb->velocity().z, 0.9f);
    EXPECT_NE(rb->angularVelocity().y, 0.0f);
    // A body that may not turn does not.
    rb->freezeRotation = true;
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Steps(1);
    // The body was already spinning when rotation was frozen, so an exact zero means that the old
    // spin is gone as well as the new torque ignored.
    EXPECT_EQ(rb->angularVelocity().y, 0.0f);
}

TEST_F(PhysicsRigidbody, ExplosionPushesBodiesAwayStrongerNearTheCentre)
{
    GameObject* nearCrate = Box("Near", {2, 0, 0});
    GameObject* farCrate = Box("Far", {-5, 0, 0});
    GameObject* outside = Box("Outside", {0, 0, 9});
    Rigidbody* nearBody = Body(nearCrate, false);
    Rigidbody* farBody = Body(farCrate, false);
    Rigidbody* outsideBody = Body(outside, false);
    for (Rigidbody* rb : {nearBody, farBody, outsideBody}) rb->AddExplosionForce(500, {0, 0, 0}, 8);
    Steps(1);
    // Measured to each body's nearest face: 1.5 m and 4.5 m of the 8 m reach.
    EXPECT_GT(nearBody->velocity().x, 0.0f);
    EXPECT_LT(farBody->velocity().x, 0.0f);
    // 500 * 0.8125 * 0.02 = 8.125 m/s here, and 500 * 0.4375 * 0.02 = 4.375 m/s for the far crate.
    EXPECT_NEAR(nearBody->velocity().x, 500 * (1 - 1.5f / 8) * 0.02f, 1e-3f);
    EXPECT_NEAR(farBody->velocity().x, -500 * (1 - 4.5f / 8) * 0.02f, 1e-3f);
    EXPECT_EQ(outsideBody->velocity(), Vec3::zero()); // 8.5 m away
    // The upwards modifier lifts as well as pushes.
    nearBody->SetVelocity({});
    // The crate has drifted from its starting place by now, so only the directions are checked,
    // not the amounts.
    nearBody->AddExplosionForce(500, {0, 0, 0}, 8, 2, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(nearBody->velocity().y, 0.0f);
    EXPECT_GT(nearBody->velocity().x, 0.0f);
}

TEST_F(PhysicsRigidbody, BadSizesAndMassAreLoggedAndReplaced)
{
    Ground();
    GameObject* flat = Box("Flat", {0, 2, 0}, {1, 0, -1});
    Body(flat);
    GameObject* ball = Ball("Ball", {3, 2, 0}, -0.5f);
    Rigidbody* heavy = Body(ball);
    heavy->mass = 0;
    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition({-5, 1, 0});
    // The pill gets no Rigidbody: a bad direction must be reported for a collider standing alone
    // too.
    pill->AddComponent<CapsuleCollider>()->direction = 7;
    // A fall of 2 m takes about 0.64 s, or 32 steps; the rest is time to settle.
    Steps(100);
    EXPECT_TRUE(Logged("BoxCollider on 'Flat': size.y 0 is not a positive size"));
    EXPECT_TRUE(Logged("BoxCollider on 'Flat': size.z -1 is not a positive size"));
    EXPECT_TRUE(Logged("SphereCollider on 'Ball': radius -0.5 is not a positive size"));
    EXPECT_TRUE(Logged("Rigidbody on 'Ball': mass 0 is not positive; using 1"));
    EXPECT_TRUE(Logged("CapsuleCollider on 'Pill': direction 7 is not 0, 1 or 2; using 1"));
    // The replacement is written back to the field itself, not just used in the simulation.
    EXPECT_EQ(heavy->mass, 1.0f);
    // Both still fell and lie on the ground (not through it) at their small safe sizes.
    EXPECT_NEAR(flat->transform()->position().y, 0.0f, 0.05f);
    // A resting ball's centre is one radius above the plane, so a height near 0 shows a tiny
    // replacement radius; taking 0.5 for -0.5 would leave it at 0.5.
    EXPECT_NEAR(ball->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(PhysicsRigidbody, RegisteredFieldsReachTheBody)
{
    TypeRegistry& r = TypeRegistry::Get();
    for (const char* name : {"center", "size", "isTrigger", "enabled"})
        EXPECT_NE(r.Find("BoxCollider")->FindField(name), nullptr) << name;
    for (const char* name : {"radius", "height", "direction"})
        EXPECT_NE(r.Find("CapsuleCollider")->FindField(name), nullptr) << name;
    for (const char* name : {"mass", "useGravity", "isKinematic", "velocity", "angularVelocity",
                             "freezeRotation", "drag", "angularDrag"})
        EXPECT_NE(r.Find("Rigidbody")->FindField(name), nullptr) << name;
    for (const char* name : {"breakForce", "connectedBody", "axis", "anchor"})
        EXPECT_NE(r.Find("HingeJoint")->FindField(name), nullptr) << name;
    EXPECT_NE(r.Find("GroundPlane"), nullptr);
    EXPECT_NE(r.Find("FixedJoint"), nullptr);
    ASSERT_NE(r.EnumOf<ForceMode>(), nullptr);
    EXPECT_NE(r.EnumOf<ForceMode>()->ValueOf("VelocityChange"), nullptr);

    GameObject* g = Box("Crate", {0, 10, 0});
    Rigidbody* rb = Body(g, false);
    const FieldInfo* velocity = r.Find("Rigidbody")->FindField("velocity");
    EXPECT_EQ(velocity->set(rb, Value(Vec3{0, 0, 4})), "");
    Steps(5);
    // 4 m/s over 5 steps of 0.02 s is 0.4 m, so the value set through the registry really moved
    // the body.
    EXPECT_NEAR(g->transform()->position().z, 0.4f, 1e-4f);
    EXPECT_EQ(velocity->get(rb).get<Vec3>()->z, 4.0f);
}

// A busy little scene: a stack, balls thrown into it, a kinematic sweeper,
// a blast at step 200. Returns every body's pose after 600 steps.
std::vector<float> RunScene()
{
    // A local engine, gone on return, so the second run does not inherit one that has already
    // stepped.
    Engine engine;
    auto* steps = GameObject::Create("Steps")->AddComponent<StepCounter>();
    GameObject::Create("Ground")->AddComponent<GroundPlane>();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i) {
        GameObject* g = GameObject::Create("Crate");
        // Small offsets and turns make the stack uneven: crate 7 starts at x 0.05, y 7.57, turned
        // by 49 degrees.
        g->transform()->SetPosition(
            {0.05f * static_cast<float>(i % 3), 0.5f + 1.01f * static_cast<float>(i), 0});
        g->transform()->SetEulerAngles({0, 7.0f * static_cast<float>(i), 0});
        g->AddComponent<BoxCollider>();
        bodies.push_back(g->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* g = GameObject::Create("Ball");
        g->transform()->SetPosition(
            {-6.0f - static_cast<float>(i), 1.0f + static_cast<float>(i), 0.3f * static_cast<float>(i)});
        g->AddComponent<SphereCollider>();
        Rigidbody* rb = g->AddComponent<Rigidbody>();
        rb->SetVelocity({8, 2, 0});
        bodies.push_back(rb);
    }
    // The sweeper stays out of the bodies list, so it is neither blasted nor part of the result.
    GameObject* sweeper = GameObject::Create("Sweeper");
    sweeper->transform()->SetPosition({0, 0.5f, -6});
    sweeper->AddComponent<BoxCollider>()->size = {4, 1, 0.5f};
    Rigidbody* kinematic = sweeper->AddComponent<Rigidbody>();
    kinematic->isKinematic = true;
    while (steps->steps < 600) {
        // At one step per frame, 300 moves of 0.03 m carry it from z -6 to about z 3, through the
        // stack at z 0.
        if (steps->steps < 300) kinematic->MovePosition(sweeper->transform()->position() + Vec3{0, 0, 0.03f});
        if (steps->steps == 200)
            for (Rigidbody* rb : bodies) rb->AddExplosionForce(300, {0, 0, 2}, 10, 1);
        engine.Frame();
    }
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
        const Vec3 p = rb->transform()->position();
        const Quaternion q = rb->transform()->rotation();
        // Seven floats for each of 12 bodies, in creation order, which makes both runs comparable
        // index by index.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST_F(PhysicsRigidbody, SameSceneRunTwiceEndsBitIdentical)
{
    const std::vector<float> first = RunScene();
    const std::vector<float> second = RunScene();
    // Must stop the test on a mismatch, since memcmp below reads the first run's length from both
    // buffers.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: even 0.0 and -0.0 would differ.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And something did happen.
    EXPECT_NE(first[0], 0.0f);
}

} // namespace
} // namespace patrol::test::physics
