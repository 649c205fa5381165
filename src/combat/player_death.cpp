/*
 * Hooks into the health on its own object in Awake and passes the first death on to the gameplay
 * manager, which Start looks up if the scene gave none.
 */
#include "combat/player_death.h"

#include "gameplay/game_play_manager.h"
#include "platform/core/log.h"
#include "platform/character/health.h"
#include "platform/core/lifetime.h"
#include "platform/core/type_builder.h"

namespace patrol {

void PlayerDeath::Describe(TypeBuilder<PlayerDeath>& t)
{
    t.Base<Behaviour>().Field<&PlayerDeath::gpm>("gpm").Field<&PlayerDeath::oneTimeDeath>("oneTimeDeath");
}

void PlayerDeath::Awake()
{
    Ref<PlayerDeath> self(this);
    Ref<Health>(GetComponent<Health>())->onDeath.push_back([self](Health&, const Damage&) { self->Died(); });
}

void PlayerDeath::Start()
{
    if (!gpm) gpm = FindObjectOfType<GamePlayManager>();
}

void PlayerDeath::Died()
{
    // Set before anything else happens, so a repeated onDeath call cannot run the death scenario
    // twice.
    if (oneTimeDeath) return;
    oneTimeDeath = true;
    Log::Write("deadMan1");
    gpm->deathScenario();
}

} // namespace patrol
