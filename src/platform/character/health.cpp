/*
 * Takes damage records down from a health value and tells the animator of a blow survived or the
 * onDeath hooks of the one that kills. isDead is the latch between the two: after it is set,
 * TakeDamage returns at once.
 */
#include "platform/character/health.h"

#include "platform/anim/animator.h"
#include "platform/character/damage.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

namespace patrol {

void Health::Awake()
{
    currentHealth = Mathf::Clamp(currentHealth, 0.0f, maxHealth);
}

void Health::TakeDamage(const Damage& damage)
{
    // Written as a negated comparison so that a NaN amount is turned away too; a test for `<= 0`
    // would let it through.
    if (isDead || !(damage.damageValue > 0.0f)) return;
    lastAttacker = damage.sender;
    currentHealth = Mathf::Max(currentHealth - damage.damageValue, 0.0f);
    if (currentHealth > 0.0f) {
        if (Animator* animator = GetComponent<Animator>();
            animator != nullptr && animator->HasParameter(hitParameter))
            animator->SetTrigger(hitParameter);
        return;
    }
    // Set before the hooks run, so a hook that damages this object again returns at the first
    // check and does not start the hooks a second time.
    isDead = true;
    // A copy: a hook may add hooks or destroy this very object.
    const auto hooks = onDeath;
    for (const auto& hook : hooks) GuardedCall(this, "onDeath", [&] { hook(*this, damage); });
}

void Health::Describe(TypeBuilder<Health>& t)
{
    t.Base<Behaviour>()
        .Field<&Health::currentHealth>("currentHealth")
        .Field<&Health::maxHealth>("maxHealth")
        .Field<&Health::hitParameter>("hitParameter")
        .State<&Health::isDead>("isDead")
        .State<&Health::lastAttacker>("lastAttacker");
}

} // namespace patrol
