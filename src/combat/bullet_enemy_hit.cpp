/*
 * Takes health straight from the EnemyAI of whatever a bullet touches, with the touched object's
 * tag choosing the amount; contacts with other tags change nothing.
 */
#include "combat/bullet_enemy_hit.h"

#include "combat/enemy_ai.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"

#include <string>

namespace patrol {

void BulletEnemyHit::Describe(TypeBuilder<BulletEnemyHit>& t)
{
    t.Base<Behaviour>().Field<&BulletEnemyHit::amount>("amount");
}

void BulletEnemyHit::OnBulletContact(GameObject& other)
{
    if (!gameObject()->CompareTag("bullet")) return;
    if (other.CompareTag("Enemy")) {
        Ref<EnemyAI> soldier(other.GetComponent<EnemyAI>());
        soldier->currentHealth -= amount;
        Log::Write("CheckBulletHit :" + std::to_string(soldier->currentHealth));
    } else if (other.CompareTag("HeadShot")) {
        // The lookups search the touched object itself, so a "HeadShot" object needs its own
        // EnemyAI and Animator.
        Ref<EnemyAI>(other.GetComponent<EnemyAI>())->currentHealth -= kHeadShotDamage;
        Ref<Animator>(other.GetComponent<Animator>())->SetBool("isHeadShot", true);
    }
}

} // namespace patrol
