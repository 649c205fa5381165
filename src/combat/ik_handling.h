#pragma once
// Keeps an armed character's hands on its weapon: in every IK pass of its
// animator the right hand is pulled to `IKTarget` and the left to
// `IKTarget1` with `IKWeight`; the animation keeps the hands' rotations.
// A soldier enables it only while it stands and shoots.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Animator;
class Transform;

class IKHandling final : public Behaviour {
public:
    Ref<Animator> anim; // fetched at start
    float IKWeight = 1.0f;
    Ref<Transform> IKTarget;  // right hand goal
    Ref<Transform> IKTarget1; // left hand goal

    void Start() override;
    void OnAnimatorIK(int layer) override;

    static void Describe(TypeBuilder<IKHandling>& t);
};

} // namespace patrol
