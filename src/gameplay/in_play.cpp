/*
 * Walks up from an object's parent, so a vehicle is not aboard itself, until an ancestor carries
 * an EnemyVehicle.
 */
#include "gameplay/in_play.h"

#include "combat/enemy_vehicle.h"
#include "platform/core/transform.h"

namespace patrol {

bool Aboard(const GameObject& g)
{
    for (const Transform* t = g.transform()->parent(); t != nullptr; t = t->parent())
        if (t->gameObject()->GetComponent<EnemyVehicle>() != nullptr) return true;
    return false;
}

} // namespace patrol
