#include "combat/player_projectile_hits.h"

#include "combat/enemy_ai.h"
#include "platform/core/log.h"
#include "platform/character/projectile_weapon.h"
#include "platform/character/shooter_projectile.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"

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
        if (EnemyAI* soldier = struck.GetComponentInParent<EnemyAI>()) soldier->Damage(bullet.damage);
    } else if (struck.CompareTag("HeadShot")) {
        Log::Write("HeadShot");
        if (EnemyAI* soldier = struck.GetComponentInParent<EnemyAI>()) soldier->Damage(kHeadShotDamage);
    } else if (struck.CompareTag("HeadShotCrouch") || struck.CompareTag("HeadShotPosChanger")) {
        Log::Write(struck.tag);
    }
}

} // namespace patrol
