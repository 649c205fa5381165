/*
 * Turns a request to shoot into at most one ray per cooldown. The clock is checked first, then the
 * ray is aimed, the shooter's own colliders are passed over, and the first other collider ends the
 * shot whether or not it has health.
 */
#include "platform/enemy_ai/ai_weapon.h"

#include "platform/character/health.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace patrol {

bool AIWeapon::FireAt(const Transform& target)
{
    if (!isActiveAndEnabled() || Time::time() < nextFire) return false;
    // The wait counts from this shot, so late calls never catch up: with fireRate 1, firing at
    // 10.4 s allows the next at 11.4 s.
    nextFire = Time::time() + fireRate;
    ++shotsFired;

    const Vec3 origin = muzzle ? muzzle->position() : transform()->position();
    const Vec3 direction = (target.position() + Vec3::up() * aimHeight - origin).normalized();
    // The gangster's own body is no cover.
    const AIEnemyController* self = gameObject()->GetComponentInParent<AIEnemyController>();
    const Transform& own = self != nullptr ? *self->transform() : *transform();
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, range)) {
        if (hit.collider->transform()->IsChildOf(own)) continue;
        if (Health* health = hit.collider->gameObject()->GetComponentInParent<Health>()) {
            // The sender goes on a copy, which leaves the configured damage as content set it.
            Damage shot = damage;
            shot.sender = own.gameObject();
            health->TakeDamage(shot);
        }
        break;
    }
    // A miss still counts as a shot.
    return true;
}

void AIWeapon::Describe(TypeBuilder<AIWeapon>& t)
{
    t.Base<Behaviour>()
        .Field<&AIWeapon::muzzle>("muzzle")
        .Field<&AIWeapon::fireRate>("fireRate")
        .Field<&AIWeapon::range>("range")
        .Field<&AIWeapon::aimHeight>("aimHeight")
        .Field<&AIWeapon::damage>("damage")
        .State<&AIWeapon::shotsFired>("shotsFired");
}

} // namespace patrol
