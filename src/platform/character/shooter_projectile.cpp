/*
 * Moves a bullet by ray sweeps, not by physics contacts, and delivers its single hit. Start sets
 * the time limit; after that each FixedUpdate sweeps one step ahead and either moves the bullet on
 * or spends it on the first collider Ignores lets through. WeaponImpact does the push and the
 * damage before the hooks run.
 */
#include "platform/character/shooter_projectile.h"

#include "platform/character/damage.h"
#include "platform/character/weapon_impact.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace patrol {

void ShooterProjectile::Start()
{
    Destroy(gameObject(), lifetime);
}

bool ShooterProjectile::Ignores(const Collider& c) const
{
    if (shooter && WeaponImpact::IsOwn(c, shooter->transform())) return true;
    for (const Ref<GameObject>& g : ignoreList)
        if (g && WeaponImpact::IsOwn(c, g->transform())) return true;
    return WeaponImpact::IsOwn(c, transform());
}

void ShooterProjectile::FixedUpdate()
{
    if (spent) return;
    Transform& t = *transform();
    const Vec3 from = t.position();
    const Vec3 direction = t.forward();
    // At speed 80 and a fixed step of 0.02 s the sweep is 1.6 units long.
    const float step = speed * Time::deltaTime();
    for (const RaycastHit& hit : Physics::RaycastAll(from, direction, step)) {
        if (Ignores(*hit.collider)) continue;
        // Set before anything else, so a later FixedUpdate cannot strike again while the object
        // awaits removal.
        spent = true;
        t.SetPosition(hit.point);
        const Ref<GameObject> target = hit.collider->gameObject();
        Damage blow;
        blow.damageValue = static_cast<float>(damage);
        blow.sender = shooter;
        WeaponImpact::Apply(*hit.collider, blow, direction * impactForce, hit.point);
        // Iterates a copy, since a hook may change onHit; target is tested before each call
        // because an earlier hook may have destroyed it.
        const auto hooks = onHit;
        for (const auto& hook : hooks)
            if (target) GuardedCall(this, "onHit", [&] { hook(*this, *target); });
        Destroy(gameObject());
        return;
    }
    t.SetPosition(from + direction * step);
}

void ShooterProjectile::Describe(TypeBuilder<ShooterProjectile>& t)
{
    t.Base<Behaviour>()
        .Field<&ShooterProjectile::damage>("damage")
        .Field<&ShooterProjectile::speed>("speed")
        .Field<&ShooterProjectile::lifetime>("lifetime")
        .Field<&ShooterProjectile::impactForce>("impactForce")
        .Field<&ShooterProjectile::shooter>("shooter")
        .Field<&ShooterProjectile::ignoreList>("ignoreList")
        .State<&ShooterProjectile::spent>("spent");
}

} // namespace patrol
