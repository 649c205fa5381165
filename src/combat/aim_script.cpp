#include "combat/aim_script.h"

#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void AimScript::Describe(TypeBuilder<AimScript>& t)
{
    t.Base<Behaviour>()
        .Field<&AimScript::Target>("Target")
        .Field<&AimScript::Offset>("Offset")
        .Field<&AimScript::anim>("anim")
        .Field<&AimScript::chest>("chest");
}

void AimScript::Start()
{
    anim = GetComponent<Animator>();
    chest = anim->GetBoneTransform(HumanBodyBones::RightLowerArm);
}

void AimScript::LateUpdate()
{
    chest->LookAt(Target->position());
    chest->SetRotation(chest->rotation() * Quaternion::Euler(Offset));
}

} // namespace patrol
