#pragma once
// How a fleeing runner dies: the player's weapons wear down the health on
// the runner's object, and when it first runs out the runner's own death
// (EnemyScript.Death) plays and his path ends. Runners are not soldiers:
// they do not count as kills.
#include "platform/core/behaviour.h"

namespace patrol {

class RunnerDeath final : public Behaviour {
public:
    void Awake() override;

    static void Describe(TypeBuilder<RunnerDeath>& t);
};

} // namespace patrol
