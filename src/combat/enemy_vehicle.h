#pragma once
// An enemy car or truck: when it starts, the gameplay manager's direction
// arrows (those over every rider) are turned to follow it. The last vehicle
// to start wins. Once the vehicle they follow is caught (switched off), the
// next vehicle still on the road takes them, so they never point at an
// empty spot while there is still one to chase.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;

class EnemyVehicle final : public Behaviour {
public:
    Ref<GamePlayManager> gpm; // found at start

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<EnemyVehicle>& t);

private:
    // Every arrow's look-at follows this vehicle.
    void TakeArrows();
};

} // namespace patrol
