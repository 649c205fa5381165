/*
 * Starting death is a one-way latch: the flag is set once, then the controller is disabled and the
 * animator's death bool raised. Nothing here clears it.
 */
#include "platform/character/death_ability.h"

#include "platform/anim/animator.h"
#include "platform/character/third_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace patrol {

void DeathAbility::StartAbility()
{
    if (active) return;
    active = true;
    // The controller must sit on this object, while the animator may be on a child; either may be
    // absent.
    if (auto* controller = GetComponent<ThirdPersonController>()) controller->enabled = false;
    if (auto* animator = gameObject()->GetComponentInChildren<Animator>())
        animator->SetBool(deathParameter, true);
}

void DeathAbility::Describe(TypeBuilder<DeathAbility>& t)
{
    t.Base<Behaviour>()
        .Field<&DeathAbility::deathParameter>("deathParameter")
        .State<&DeathAbility::active>("active")
        .Op<&DeathAbility::StartAbility>("StartAbility");
}

} // namespace patrol
