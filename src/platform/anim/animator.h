#pragma once
// A character's or prop's animation state machine, driven by named
// parameters, and its IK pass. Which state the parameters name
// (`currentState`): the latest bool parameter set true that is still true,
// or the latest trigger consumed by an animation step since; empty for the
// entry state.
//
// With a `controller` (content/animators/<Name>.json) the animator also
// poses a model: the first ModelInstance on its object or below it. The
// state table picks a clip by the parameters and cross-fades to it
// (`clipState` is its state; a state with a stride plays at the pace the
// ground speed of the animator's object asks), and events named in the
// playing clip call the operation of that name on the behaviours of the
// animator's object. A table or model that cannot be had is one log line;
// the animator goes on without.
//
// Every animation step (frame step 7) the animator consumes its raised
// triggers, advances its state time, clears the IK weights and calls
// OnAnimatorIK(0) on the behaviours of its object, which set this frame's
// goals. Goals keep their values after the pass for LateUpdate and tests.
#include "platform/anim/avatar_ik_goal.h"
#include "platform/anim/ground_speed.h"
#include "platform/anim/human_body_bones.h"
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace patrol {

class ClipStateMachine;
class Transform;

class Animator final : public Behaviour {
public:
    std::vector<std::string> parameters; // the names content declares (bools and triggers alike)
    float speed = 1;                     // multiplier of the state's playback time
    std::string controller;              // state table in content/animators/; empty: no clips played

    void OnEnable() override;
    void OnDisable() override;

    // An undeclared name logs "Parameter 'X' does not exist." and is ignored
    // (GetBool then reads false).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Whether content declares the parameter; asking logs nothing. Code
    // that drives an optional motion (a rider's gait, a weapon's recoil)
    // tells only an animator that declares its parameter.
    bool HasParameter(const std::string& name) const;
    // Raised until the next animation step consumes it (or ResetTrigger).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; } // s in the current state, times speed
    // The state table's state, or empty without one.
    const std::string& clipState() const;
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

    Animator();
    ~Animator() override;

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
    // The state table's step; sets itself up on first use.
    void PlayClips(float dt);
    void CallEvent(const std::string& name);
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
    std::unique_ptr<ClipStateMachine> clips_;
    std::string clipsFor_;                // the controller clips_ was made for (or failed for)
    GroundSpeed groundSpeed_;             // of this object, for the pace of striding states
    std::vector<std::string> deafEvents_; // events no behaviour here answers, already logged
};

} // namespace patrol
