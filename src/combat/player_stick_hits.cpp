/*
 * Turns the blows of the melee weapon on the same object into game effects. Awake subscribes to
 * the weapon's hit list, and each reported blow goes to Hit, which picks the victim's type by tag
 * and ignores objects with neither tag. Hit plays its sound through the manager found in Start.
 */
#include "combat/player_stick_hits.h"

#include "combat/enemy_ai.h"
#include "gameplay/game_play_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/character/crosshair.h"
#include "platform/character/melee_weapon.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/enemy_ai/ai_enemy_controller.h"

namespace patrol {

void PlayerStickHits::Describe(TypeBuilder<PlayerStickHits>& t)
{
    t.Base<Behaviour>().Field<&PlayerStickHits::gpm>("gpm");
}

void PlayerStickHits::Awake()
{
    Ref<PlayerStickHits> self(this);
    Ref<MeleeWeapon>(GetComponent<MeleeWeapon>())->onHit.push_back([self](MeleeWeapon&, GameObject& struck) {
        self->Hit(struck);
    });
}

void PlayerStickHits::Start()
{
    gpm = FindObjectOfType<GamePlayManager>();
}

void PlayerStickHits::Hit(GameObject& struck)
{
    if (struck.CompareTag("Enemy")) {
        Log::Write("CheckStickHit");
        AIEnemyController* gangster = struck.GetComponent<AIEnemyController>();
        if (gangster == nullptr) return;
        // The new maximum is worked out from the present one, so 100 becomes 75.
        gangster->SetMaxHealth(gangster->maxHealth - kBlowDamage);
        gpm->enemyHurt->Play();
        Crosshair::ShowHit();
    } else if (struck.CompareTag("Boss")) {
        Log::Write("CheckStickHitBoss");
        // The search goes upward, so the tagged object may be a part below the soldier's own.
        EnemyAI* soldier = struck.GetComponentInParent<EnemyAI>();
        if (soldier == nullptr) return;
        soldier->Damage(kBlowDamage);
        gpm->enemyHurt->Play();
        Crosshair::ShowHit();
    }
}

} // namespace patrol
