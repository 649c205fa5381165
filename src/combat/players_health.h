#pragma once
// An enemy's attack volume: each time the player walks into it (the volume
// tagged "Action", the other collider "Player"), the player's health bar
// drops by `hitAmount`. Staying inside costs nothing more.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;

class PlayersHealth final : public Behaviour {
public:
    Ref<GamePlayManager> gpm;
    float hitAmount = 5; // health-bar units per entry

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<PlayersHealth>& t);
};

} // namespace patrol
