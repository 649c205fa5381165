/*
 * Adds a listener to the gun's onHit in Awake and sorts each struck object by tag. The listener
 * needs no state of this object, so Hit is static and nothing is captured.
 */
#include "combat/player_gun_hits.h"

#include "combat/enemy_ai.h"
#include "platform/core/log.h"
#include "platform/character/hitscan_weapon.h"
#include "platform/core/game_object.h"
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
        // The maximum itself is lowered, not just the current health: from 100, successive shots
        // set 60 and then 20. The controller must be on the struck object; parents are not
        // searched.
        if (AIEnemyController* gangster = object.GetComponent<AIEnemyController>())
            gangster->SetMaxHealth(gangster->maxHealth - kShotDamage);
    } else if (object.CompareTag("Boss")) {
        Log::Write("CheckEnemyBulletHit");
        // A soldier's body part may carry the tag: the soldier is the part's nearest EnemyAI.
        if (EnemyAI* soldier = object.GetComponentInParent<EnemyAI>()) soldier->Damage(kShotDamage);
    }
}

} // namespace patrol
