// Animator parameters, the state they show, the IK pass and bone lookup.
#include "anim_test.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"

namespace patrol::test {
namespace {

class AnimAnimatorTest : public AnimTest {
protected:
    // One parameter list serves both kinds of use: the tests set isRun and isDead as bools and
    // Jump as a trigger. A name outside the list is refused.
    Animator* MakeAnimator(const char* name = "Soldier")
    {
        Animator* a = GameObject::Create(name)->AddComponent<Animator>();
        a->parameters = {"isRun", "isDead", "Jump"};
        return a;
    }
};

TEST_F(AnimAnimatorTest, BoolsReadBackAndTheLatestTrueOneIsTheState)
{
    Animator* a = MakeAnimator();
    EXPECT_FALSE(a->GetBool("isRun"));
    EXPECT_EQ(a->currentState(), "");

    a->SetBool("isRun", true);
    a->SetBool("isDead", true);
    EXPECT_TRUE(a->GetBool("isRun"));
    EXPECT_TRUE(a->GetBool("isDead"));
    // Both bools are true here, and the one set last decides the state.
    EXPECT_EQ(a->currentState(), "isDead");

    a->SetBool("isDead", false); // falls back to the bool still set
    EXPECT_FALSE(a->GetBool("isDead"));
    EXPECT_EQ(a->currentState(), "isRun");
    a->SetBool("isRun", false);
    EXPECT_EQ(a->currentState(), "");
    EXPECT_TRUE(Log::Peek().empty());
}

TEST_F(AnimAnimatorTest, UnknownParameterIsLoggedAndIgnored)
{
    Animator* a = MakeAnimator();
    a->SetBool("isHeadShot", true);
    EXPECT_FALSE(a->GetBool("isHeadShot"));
    // One line from SetBool and one from GetBool, so each use of an unknown name is logged.
    EXPECT_EQ(Log::Drain(), (std::vector<std::string>{"Parameter 'isHeadShot' does not exist.",
                                                      "Parameter 'isHeadShot' does not exist."}));
    EXPECT_EQ(a->currentState(), "");
}

TEST_F(AnimAnimatorTest, TriggerIsConsumedByTheNextAnimationStep)
{
    Animator* a = MakeAnimator();
    a->SetBool("isRun", true);
    a->SetTrigger("Jump");
    // Until the next frame a set trigger reads back as true, like a bool.
    EXPECT_TRUE(a->GetBool("Jump"));
    engine->Frame();
    EXPECT_FALSE(a->GetBool("Jump"));
    // The consumed trigger names the state even though isRun is still true.
    EXPECT_EQ(a->currentState(), "Jump");

    a->SetTrigger("Jump");
    // Reset before any frame runs, this second trigger never takes effect. The state moves on to
    // isDead, the newest true bool, instead of staying at Jump.
    a->ResetTrigger("Jump");
    a->SetBool("isDead", true);
    engine->Frame();
    EXPECT_EQ(a->currentState(), "isDead");
}

TEST_F(AnimAnimatorTest, StateTimeRunsOnTheGameClockAtTheAnimatorSpeed)
{
    Animator* a = MakeAnimator();
    a->speed = 2;
    a->SetBool("isRun", true);
    engine->RunFrames(30);
    // 30 frames are 0.5 s of game time, doubled by speed 2 to 1.0 s.
    EXPECT_NEAR(a->stateTime(), 1.0f, 1e-4f);
    Time::SetTimeScale(0);
    engine->RunFrames(30);
    EXPECT_NEAR(a->stateTime(), 1.0f, 1e-4f);
    Time::SetTimeScale(1);
}

// Pulls both hands to targets during the IK pass, as an armed soldier does.
class HandsOnGun : public Behaviour {
public:
    Vec3 right{1, 1.5f, 0.5f};
    Vec3 left{-1, 1.5f, 0.5f};
    int passes = 0;
    // Starts at a value no pass reports, so reading 0 later proves that the callback delivered it.
    int layer = -1;
    void OnAnimatorIK(int l) override
    {
        ++passes;
        layer = l;
        // The animator has to sit on the same object as this behaviour. It is looked up in each
        // pass and used without a check.
        Animator* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.5f); // clamped
        a->SetIKPosition(AvatarIKGoal::RightHand, right);
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
        a->SetIKPosition(AvatarIKGoal::LeftHand, left);
        a->SetLookAtWeight(1);
        a->SetLookAtPosition({0, 2, 10});
    }
};

TEST_F(AnimAnimatorTest, IKGoalsSetInThePassAreReadableAfterTheFrame)
{
    Animator* a = MakeAnimator();
    auto* hands = a->gameObject()->AddComponent<HandsOnGun>();
    engine->Frame();
    EXPECT_EQ(hands->passes, 1);
    EXPECT_EQ(hands->layer, 0);
    // The 1.5 set in the pass is clamped to 1, while the left hand's 0.5 is within range and comes
    // back unchanged.
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightHand), (Vec3{1, 1.5f, 0.5f}));
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.5f);
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand), (Vec3{-1, 1.5f, 0.5f}));
    // A goal nobody set has weight zero.
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);
    EXPECT_EQ(a->lookAtWeight(), 1.0f);
    EXPECT_EQ(a->lookAtPosition(), (Vec3{0, 2, 10}));

    // Without anyone setting them, weights drop back to zero at the next pass.
    hands->enabled = false;
    engine->Frame();
    // The disabled behaviour got no callback, yet the animator still ran its own step and reset
    // the weights. A weight therefore has to be set again in every pass to last.
    EXPECT_EQ(hands->passes, 1);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(a->lookAtWeight(), 0.0f);
}

TEST_F(AnimAnimatorTest, DisabledAnimatorRunsNoIKPass)
{
    Animator* a = MakeAnimator();
    auto* hands = a->gameObject()->AddComponent<HandsOnGun>();
    a->enabled = false;
    engine->RunFrames(2);
    EXPECT_EQ(hands->passes, 0);
    a->enabled = true;
    engine->Frame();
    // Enabling the animator again gives one pass for the one new frame; the two frames missed
    // while it was off are not made up.
    EXPECT_EQ(hands->passes, 1);
}

TEST_F(AnimAnimatorTest, BoneIsTheDescendantNamedAfterIt)
{
    Animator* a = MakeAnimator();
    Transform* root = a->transform();
    GameObject* hips = GameObject::Create("Hips", root);
    GameObject* spine = GameObject::Create("Spine", hips->transform());
    GameObject* arm = GameObject::Create("RightLowerArm", spine->transform());
    arm->SetActive(false);               // inactive bones count too
    GameObject::Create("RightLowerArm"); // not in the rig

    // The arm is found two levels below the hips and although it is inactive. The object of the
    // same name outside the animator's hierarchy must not be picked.
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::RightLowerArm), arm->transform());
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Spine), spine->transform());
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), nullptr);

    // A renamed or removed bone is looked up afresh.
    arm->name = "Forearm";
    // The name was assigned directly to the field, with no call to announce it, so a bone found
    // earlier has to be checked again at each lookup.
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::RightLowerArm), nullptr);
    GameObject* head = GameObject::Create("Head", spine->transform());
    // The lookup of Head failed above, and that miss must not be remembered once the bone exists.
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), head->transform());
    Destroy(head);
    // No frame runs after Destroy, so a destroyed bone has to be gone from the lookup at once.
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), nullptr);
}

} // namespace
} // namespace patrol::test
