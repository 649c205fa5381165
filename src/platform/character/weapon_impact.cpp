/*
 * Shared hit handling: pushes the struck body, then damages the nearest health at or above the
 * collider; either part is skipped when there is nothing to receive it.
 */
#include "platform/character/weapon_impact.h"

#include "platform/character/damage.h"
#include "platform/character/health.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace patrol {

void WeaponImpact::Apply(Collider& struck, const Damage& damage, Vec3 push, Vec3 point)
{
    if (Rigidbody* body = struck.attachedRigidbody(); body != nullptr && !body->isKinematic)
        body->AddForceAtPosition(push, point);
    if (Health* health = struck.gameObject()->GetComponentInParent<Health>()) health->TakeDamage(damage);
}

bool WeaponImpact::IsOwn(const Collider& c, const Transform* owner)
{
    // No owner means nothing is its own, so the answer is false.
    return owner != nullptr && c.transform()->IsChildOf(*owner);
}

} // namespace patrol
