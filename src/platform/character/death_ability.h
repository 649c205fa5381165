#pragma once
// The character's death: once started it plays the death state on the
// character's animator and takes the character out of the player's hands
// (its controller stops). Started by the game's death handling; starting it
// again changes nothing.
#include "platform/core/behaviour.h"

#include <string>

namespace patrol {

class DeathAbility final : public Behaviour {
public:
    std::string deathParameter = "isDead"; // animator bool of the death state

    void StartAbility();

    static void Describe(TypeBuilder<DeathAbility>& t);

private:
    bool active = false;
};

} // namespace patrol
