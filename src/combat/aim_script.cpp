/*
 * Start looks up the bones once and LateUpdate re-aims the arm every frame, after the Animator has
 * written its pose. The aim point comes from the wired Target or, failing that, from the player
 * held by the gameplay manager. EnemyAI on the same object is consulted each frame for the
 * soldier's death.
 */
#include "combat/aim_script.h"

#include "combat/enemy_ai.h"
#include "gameplay/game_play_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void AimScript::Describe(TypeBuilder<AimScript>& t)
{
    t.Base<Behaviour>()
        .Field<&AimScript::Target>("Target")
        .Field<&AimScript::Offset>("Offset")
        .Field<&AimScript::gpm>("gpm")
        .Field<&AimScript::anim>("anim")
        .Field<&AimScript::chest>("chest");
}

void AimScript::Start()
{
    anim = GetComponent<Animator>();
    chest = anim->GetBoneTransform(HumanBodyBones::RightLowerArm);
    if (!chest) Log::Write("AimScript on '" + gameObject()->name + "': the rig has no RightLowerArm bone");
    // A wired Target wins. If the manager or its player is missing too, Target stays null and
    // LateUpdate leaves the arm alone.
    if (!Target && gpm && gpm->player) {
        GameObject& player = *gpm->player;
        Animator* rig = player.GetComponent<Animator>();
        Transform* bone = rig != nullptr ? rig->GetBoneTransform(HumanBodyBones::Chest) : nullptr;
        Target = bone != nullptr ? bone : player.transform();
    }
}

void AimScript::LateUpdate()
{
    // Without an arm, once the target is gone or the soldier has died the arm
    // keeps its animated pose.
    if (!chest || !Target) return;
    if (const EnemyAI* soldier = GetComponent<EnemyAI>(); soldier != nullptr && soldier->isDead) return;
    chest->LookAt(Target->position());
    // Multiplying on the right turns the arm about its own axes, after the look. LookAt sets the
    // rotation afresh each frame, so the offset does not add up.
    chest->SetRotation(chest->rotation() * Quaternion::Euler(Offset));
}

} // namespace patrol
