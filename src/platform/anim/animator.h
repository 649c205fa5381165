#pragma once
// A character's or prop's animation state machine, driven by named
// parameters, and its IK pass. No skeleton is posed: the state is data that
// the window front end shows and tests read. Which state shows: the latest
// bool parameter set true that is still true, or the latest trigger consumed
// by an animation step since; empty for the entry state.
//
// Every animation step (frame step 7) the animator consumes its raised
// triggers, advances its state time, clears the IK weights and calls
// OnAnimatorIK(0) on the behaviours of its object, which set this frame's
// goals. Goals keep their values after the pass for LateUpdate and tests.
#include "platform/anim/avatar_ik_goal.h"
#include "platform/anim/human_body_bones.h"
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <array>
#include <string>
#include <vector>

namespace patrol {

class Transform;

class Animator final : public Behaviour {
public:
    std::vector<std::string> parameters; // the names content declares (bools and triggers alike)
    float speed = 1;                     // multiplier of the state's playback time

    void OnEnable() override;
    void OnDisable() override;

    // An undeclared name logs "Parameter 'X' does not exist." and is ignored
    // (GetBool then reads false).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Raised until the next animation step consumes it (or ResetTrigger).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; } // s in the current state, times speed
    // The bools that are true, oldest first.
    const std::vector<std::string>& trueParameters() const { return raised_; }

    // Weights are clamped to 0..1 and reset to 0 before every IK pass.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, Vec3 position);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    Vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    void SetLookAtWeight(float weight);
    void SetLookAtPosition(Vec3 position) { lookAtPosition_ = position; }
    float lookAtWeight() const { return lookAtWeight_; }
    Vec3 lookAtPosition() const { return lookAtPosition_; }

    // The descendant object named after the bone (see HumanBoneName), active
    // or not; null when the rig has none.
    Transform* GetBoneTransform(HumanBodyBones bone);

    static void Describe(TypeBuilder<Animator>& t);

private:
    friend class AnimationSystem;
    struct IKGoal {
        Vec3 position;
        Quaternion rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    // The animation step for this frame; `dt` in scaled seconds.
    void Animate(float dt);
    bool Declared(const std::string& name) const;
    void EnterState(const std::string& name);
    IKGoal& Goal(AvatarIKGoal g) { return goals_[static_cast<std::size_t>(g)]; }
    const IKGoal& Goal(AvatarIKGoal g) const { return goals_[static_cast<std::size_t>(g)]; }

    std::vector<std::string> raised_;   // true bools, in the order they were set
    std::vector<std::string> triggers_; // raised triggers waiting for the next step
    std::string state_;
    float stateTime_ = 0;
    std::array<IKGoal, kAvatarIKGoalCount> goals_{};
    float lookAtWeight_ = 0;
    Vec3 lookAtPosition_;
    std::array<Ref<Transform>, static_cast<std::size_t>(HumanBodyBones::LastBone)> bones_{};
};

} // namespace patrol
