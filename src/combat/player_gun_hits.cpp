#include "combat/player_gun_hits.h"

#include "combat/enemy_ai.h"
#include "platform/character/crosshair.h"
#include "platform/character/hitscan_weapon.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/enemy_ai/ai_enemy_controller.h"

namespace patrol {

void PlayerGunHits::Describe(TypeBuilder<PlayerGunHits>& t)
{
    t.Base<Behaviour>();
}

void PlayerGunHits::Awake()
{
    Ref<HitscanWeapon>(GetComponent<HitscanWeapon>())->onHit.push_back([](HitscanWeapon&, Transform& struck) {
        Hit(struck);
    });
}

void PlayerGunHits::Hit(Transform& struck)
{
    GameObject& object = *struck.gameObject();
    if (object.CompareTag("Enemy")) {
        Log::Write("CheckEnemyBulletHit");
        if (AIEnemyController* gangster = object.GetComponent<AIEnemyController>()) {
            gangster->SetMaxHealth(gangster->maxHealth - kShotDamage);
            Crosshair::ShowHit();
        } else if (EnemyAI* soldier = object.GetComponentInParent<EnemyAI>()) {
            // A soldier's legs: the crosshair marked him, so the shot counts
            // as one at his body.
            soldier->Damage(kShotDamage);
            Crosshair::ShowHit();
        }
    } else if (object.CompareTag("Boss") || object.CompareTag("HeadShot")) {
        // His head too, which the crosshair marks as it does his body.
        if (object.CompareTag("Boss")) Log::Write("CheckEnemyBulletHit");
        // A soldier's body part may carry the tag: the soldier is the part's nearest EnemyAI.
        if (EnemyAI* soldier = object.GetComponentInParent<EnemyAI>()) {
            soldier->Damage(kShotDamage);
            Crosshair::ShowHit();
        }
    }
}

} // namespace patrol
