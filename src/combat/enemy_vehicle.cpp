/*
 * Points the gameplay manager's arrows at this vehicle, once, at start.
 */
#include "combat/enemy_vehicle.h"

#include "gameplay/game_play_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/type_builder.h"
#include "world/my_look_at.h"

namespace patrol {

namespace {

constexpr int kArrowCount = 3;

} // namespace

void EnemyVehicle::Describe(TypeBuilder<EnemyVehicle>& t)
{
    t.Base<Behaviour>().Field<&EnemyVehicle::gpm>("gpm");
}

void EnemyVehicle::Start()
{
    // Replaces any manager assigned in the scene. Its arrow list must hold at least three entries,
    // each with a MyLookAt.
    gpm = FindObjectOfType<GamePlayManager>();
    for (int i = 0; i < kArrowCount; ++i)
        Ref<MyLookAt>(gpm->arrow.at(static_cast<size_t>(i))->GetComponent<MyLookAt>())->target = transform();
}

} // namespace patrol
