// Joints: holding, hinging and breaking.
#include "physics_fixture.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"

namespace patrol::test::physics {
namespace {

class PhysicsJoints : public PhysicsTest {};

class BreakListener : public Behaviour {
public:
    std::vector<float> breaks;
    void OnJointBreak(float force) override { breaks.push_back(force); }
};

TEST_F(PhysicsJoints, FixedJointHoldsUntilPulledHarderThanItsBreakForce)
{
    // 1 kg hanging from the world: the joint carries about 9.81 N.
    GameObject* strong = Box("Strong", {0, 5, 0});
    Body(strong);
    strong->AddComponent<FixedJoint>()->breakForce = 50;
    GameObject* weak = Box("Weak", {3, 5, 0});
    Body(weak);
    weak->AddComponent<FixedJoint>()->breakForce = 5;
    auto* listener = weak->AddComponent<BreakListener>();
    Steps(30);

    EXPECT_NEAR(strong->transform()->position().y, 5.0f, 0.01f);
    EXPECT_NE(strong->GetComponent<FixedJoint>(), nullptr);
    ASSERT_EQ(listener->breaks.size(), 1u);
    EXPECT_GT(listener->breaks[0], 5.0f);
    EXPECT_LT(listener->breaks[0], 20.0f);
    EXPECT_EQ(weak->GetComponent<FixedJoint>(), nullptr); // destroyed after breaking
    EXPECT_LT(weak->transform()->position().y, 4.0f);     // and the crate fell
}

TEST_F(PhysicsJoints, FixedJointTiesTwoBodiesTogether)
{
    GameObject* top = Box("Top", {0, 5, 0});
    Body(top, false, true);
    GameObject* bottom = Box("Bottom", {0, 3.9f, 0});
    Body(bottom);
    bottom->AddComponent<FixedJoint>()->connectedBody = top->GetComponent<Rigidbody>();
    Steps(30);
    EXPECT_NEAR(bottom->transform()->position().y, 3.9f, 0.01f);
}

TEST_F(PhysicsJoints, HingeSwingsAboutItsAxisOnly)
{
    // A pendulum: pivot 1 m above the bob, turning about x.
    GameObject* bob = Ball("Bob", {0, 4, 0}, 0.2f);
    Rigidbody* rb = Body(bob);
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->axis = {1, 0, 0};
    hinge->anchor = {0, 1, 0};
    rb->SetVelocity({0.5f, 0, 2});
    Steps(40);
    const Vec3 p = bob->transform()->position();
    EXPECT_NEAR(Vec3::Distance(p, {0, 5, 0}), 1.0f, 0.01f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f); // the sideways push does not move it off the hinge's plane
    EXPECT_GT(std::abs(p.z), 0.1f);
}

TEST_F(PhysicsJoints, JointWithoutBodyIsLogged)
{
    Box("Post", {0, 0, 0})->AddComponent<HingeJoint>();
    Steps(2);
    EXPECT_TRUE(Logged("HingeJoint on 'Post' needs a Rigidbody on its object"));
}

} // namespace
} // namespace patrol::test::physics
