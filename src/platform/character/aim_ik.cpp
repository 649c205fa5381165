/*
 * Feeds the aim into the animator's IK on each pass: a look point ahead of the camera, and a
 * position and rotation for each hand that has a grip. Awake finds the animator that OnAnimatorIK
 * depends on.
 */
#include "platform/character/aim_ik.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace patrol {

void AimIK::Awake()
{
    animator = GetComponent<Animator>();
}

void AimIK::OnAnimatorIK(int)
{
    if (!animator) return;
    if (aimCamera) {
        animator->SetLookAtWeight(lookWeight);
        // The look target is a point on the view line, by default 50 units ahead of the camera.
        animator->SetLookAtPosition(aimCamera->position() + aimCamera->forward() * aimDistance);
    }
    const struct {
        AvatarIKGoal goal;
        const Ref<Transform>& grip;
    } hands[] = {{AvatarIKGoal::RightHand, rightHandTarget}, {AvatarIKGoal::LeftHand, leftHandTarget}};
    for (const auto& hand : hands) {
        // A hand without a grip is skipped before its weights are touched, so this pass asks
        // nothing of it.
        if (!hand.grip) continue;
        animator->SetIKPositionWeight(hand.goal, handWeight);
        animator->SetIKPosition(hand.goal, hand.grip->position());
        animator->SetIKRotationWeight(hand.goal, handWeight);
        animator->SetIKRotation(hand.goal, hand.grip->rotation());
    }
}

void AimIK::Describe(TypeBuilder<AimIK>& t)
{
    t.Base<Behaviour>()
        .Field<&AimIK::aimCamera>("aimCamera")
        .Field<&AimIK::rightHandTarget>("rightHandTarget")
        .Field<&AimIK::leftHandTarget>("leftHandTarget")
        .Field<&AimIK::lookWeight>("lookWeight")
        .Field<&AimIK::handWeight>("handWeight")
        .Field<&AimIK::aimDistance>("aimDistance");
}

} // namespace patrol
