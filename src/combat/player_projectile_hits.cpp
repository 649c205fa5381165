/*
 * Hooks into the projectile gun's hit event on Awake and sorts each reported hit by the struck
 * object's tag: body, head, two tags that are only logged, and otherwise furniture. The hit marker
 * is shown only when a soldier was found to take the damage.
 */
#include "combat/player_projectile_hits.h"

#include "combat/destruction_script.h"
#include "combat/enemy_ai.h"
#include "platform/character/crosshair.h"
#include "platform/character/projectile_weapon.h"
#include "platform/character/shooter_projectile.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collision.h"

namespace patrol {

void PlayerProjectileHits::Describe(TypeBuilder<PlayerProjectileHits>& t)
{
    t.Base<Behaviour>();
}

void PlayerProjectileHits::Awake()
{
    Ref<ProjectileWeapon>(GetComponent<ProjectileWeapon>())
        ->onHit.push_back([](ShooterProjectile& bullet, GameObject& struck) { Hit(bullet, struck); });
}

void PlayerProjectileHits::Hit(const ShooterProjectile& bullet, GameObject& struck)
{
    if (struck.CompareTag("Enemy")) {
        // The tagged object may be a part below the soldier, so the search goes up through its
        // parents; without a soldier there the hit does nothing.
        if (EnemyAI* soldier = struck.GetComponentInParent<EnemyAI>()) {
            soldier->Damage(bullet.damage);
            Crosshair::ShowHit();
        }
    } else if (struck.CompareTag("HeadShot")) {
        Log::Write("HeadShot");
        if (EnemyAI* soldier = struck.GetComponentInParent<EnemyAI>()) {
            soldier->Damage(kHeadShotDamage);
            Crosshair::ShowHit();
        }
    } else if (struck.CompareTag("HeadShotCrouch") || struck.CompareTag("HeadShotPosChanger")) {
        Log::Write(struck.tag);
    } else if (auto* furniture = struck.GetComponent<DestructionScript>()) {
        // A bullet sweeps rather than touches, so furniture is told of it as
        // of any other object thrown at it; only bullets tagged "hit" count.
        Collision contact;
        // Only these two members are set here, so the furniture's handler can learn of the bullet
        // through them alone.
        contact.gameObject = bullet.gameObject();
        contact.transform = bullet.transform();
        furniture->OnCollisionEnter(contact);
    }
}

} // namespace patrol
