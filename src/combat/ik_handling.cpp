/*
 * Fetches the animator from its own object at start and, in each IK callback, gives it fresh goal
 * positions for both hands, so moving targets are followed.
 */
#include "combat/ik_handling.h"

#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void IKHandling::Describe(TypeBuilder<IKHandling>& t)
{
    t.Base<Behaviour>()
        .Field<&IKHandling::anim>("anim")
        .Field<&IKHandling::IKWeight>("IKWeight")
        .Field<&IKHandling::IKTarget>("IKTarget")
        .Field<&IKHandling::IKTarget1>("IKTarget1");
}

void IKHandling::Start()
{
    anim = GetComponent<Animator>();
}

void IKHandling::OnAnimatorIK(int)
{
    // Both hands share one weight: 0 leaves the animated position, 1 asks for the goal itself.
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, IKWeight);
    anim->SetIKPosition(AvatarIKGoal::RightHand, IKTarget->position());
    anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, IKWeight);
    anim->SetIKPosition(AvatarIKGoal::LeftHand, IKTarget1->position());
}

} // namespace patrol
