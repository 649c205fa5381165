/*
 * A vehicle claims the manager's arrows on starting, then checks every frame whether their current
 * target is still active and claims them again if not. The shared state is the target of each
 * arrow's MyLookAt, which all vehicles read and write.
 */
#include "combat/enemy_vehicle.h"

#include "gameplay/game_play_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "world/my_look_at.h"

namespace patrol {

void EnemyVehicle::Describe(TypeBuilder<EnemyVehicle>& t)
{
    t.Base<Behaviour>().Field<&EnemyVehicle::gpm>("gpm");
}

void EnemyVehicle::Start()
{
    gpm = FindObjectOfType<GamePlayManager>();
    TakeArrows();
}

void EnemyVehicle::Update()
{
    if (gpm->arrow.empty()) return;
    // The first arrow can stand for all of them, because TakeArrows gives every arrow the same
    // target. A missing MyLookAt counts as having no target.
    const MyLookAt* look = gpm->arrow.front()->GetComponent<MyLookAt>();
    const Transform* followed = look != nullptr ? look->target.get() : nullptr;
    if (followed == nullptr || !followed->gameObject()->activeInHierarchy()) TakeArrows();
}

void EnemyVehicle::TakeArrows()
{
    // Every rider's arrows, not only the first rider's: whichever policeman
    // is in play carries his own.
    for (const Ref<GameObject>& arrow : gpm->arrow)
        Ref<MyLookAt>(arrow->GetComponent<MyLookAt>())->target = transform();
}

} // namespace patrol
