/*
 * Passes the player along a chain of triggers: a touch by the object tagged "Player" plays the
 * chime and hands activity from this checkpoint to the next.
 */
#include "gameplay/check_points.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"

namespace patrol {

void CheckPoints::Describe(TypeBuilder<CheckPoints>& t)
{
    t.Base<Behaviour>()
        .Field<&CheckPoints::nextCheckPoint>("nextCheckPoint")
        .Field<&CheckPoints::CheckPtnSound>("CheckPtnSound");
}

void CheckPoints::OnTriggerEnter(Collider& other)
{
    // This object needs its own "checkPoint" tag too; without it the trigger ignores the player.
    if (!CompareTag("checkPoint") || other.gameObject()->tag != "Player") return;
    CheckPtnSound->Play();
    gameObject()->SetActive(false);
    nextCheckPoint->SetActive(true);
}

} // namespace patrol
