/*
 * Subscribes to the health on the runner's object and, when it reports a death, calls Death on the
 * enemy script found beside it.
 */
#include "combat/runner_death.h"

#include "combat/enemy_script.h"
#include "platform/character/health.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace patrol {

void RunnerDeath::Describe(TypeBuilder<RunnerDeath>& t)
{
    t.Base<Behaviour>();
}

void RunnerDeath::Awake()
{
    Ref<EnemyScript> runner(GetComponent<EnemyScript>());
    Ref<Health>(GetComponent<Health>())->onDeath.push_back([runner](Health&, const Damage&) {
        runner->Death();
    });
}

} // namespace patrol
