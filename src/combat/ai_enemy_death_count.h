#pragma once
// Counts a gangster of the AI enemy controller (on the same object) as a
// kill: the first time it is found dead in one of the animated death modes
// (not the pure ragdoll), its animator's "isDead" is set, the kill counter
// rises by 1 and the new count is logged.
#include "platform/core/behaviour.h"

namespace patrol {

enum class DeathMode;

class AIEnemyDeathCount final : public Behaviour {
public:
    bool oneTimeKilled = false; // the death has been counted

    void Awake() override;

    static void Describe(TypeBuilder<AIEnemyDeathCount>& t);

private:
    void Died(DeathMode mode);
};

} // namespace patrol
