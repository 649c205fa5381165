/*
 * Lowers the health bar's slider when a trigger entry matches both tags; the slider's value is
 * changed directly, without going through a Health component.
 */
#include "combat/players_health.h"

#include "gameplay/game_play_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/ui/slider.h"

namespace patrol {

void PlayersHealth::Describe(TypeBuilder<PlayersHealth>& t)
{
    t.Base<Behaviour>().Field<&PlayersHealth::gpm>("gpm").Field<&PlayersHealth::hitAmount>("hitAmount");
}

void PlayersHealth::OnTriggerEnter(Collider& other)
{
    // This object's own tag is tested too, so the script does nothing on a volume tagged
    // otherwise.
    if (!gameObject()->CompareTag("Action") || !other.gameObject()->CompareTag("Player")) return;
    gpm->healthBar->SetValue(gpm->healthBar->value() - hitAmount);
}

} // namespace patrol
