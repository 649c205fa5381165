#pragma once
// An enemy car or truck: when it starts, the gameplay manager's three
// direction arrows are turned to follow it. The last vehicle to start wins.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;

class EnemyVehicle final : public Behaviour {
public:
    Ref<GamePlayManager> gpm; // found at start

    void Start() override;

    static void Describe(TypeBuilder<EnemyVehicle>& t);
};

} // namespace patrol
