/*
 * On waking, the component adds a handler to the controller's death callbacks; the handler turns
 * the first death that is not a ragdoll into one kill on the counter in GameConstants.
 */
#include "combat/ai_enemy_death_count.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "state/game_constants.h"

#include <string>

namespace patrol {

void AIEnemyDeathCount::Describe(TypeBuilder<AIEnemyDeathCount>& t)
{
    t.Base<Behaviour>().Field<&AIEnemyDeathCount::oneTimeKilled>("oneTimeKilled");
}

void AIEnemyDeathCount::Awake()
{
    Ref<AIEnemyDeathCount> self(this);
    Ref<AIEnemyController>(GetComponent<AIEnemyController>())
        ->onDeath.push_back([self](AIEnemyController&, DeathMode mode) { self->Died(mode); });
}

void AIEnemyDeathCount::Died(DeathMode mode)
{
    // A ragdoll death leaves the flag down, so it does not use up this enemy's single count.
    if (oneTimeKilled || mode == DeathMode::Ragdoll) return;
    oneTimeKilled = true;
    Ref<Animator>(GetComponent<Animator>())->SetBool("isDead", true);
    GameConstants::enemyDeadCount += 1;
    Log::Write("Enemy killed: " + std::to_string(GameConstants::enemyDeadCount));
}

} // namespace patrol
