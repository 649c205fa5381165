/*
 * Update drives pursuit: it measures the distance, steers the agent and switches between walking
 * and shooting. Damage runs on its own whenever a weapon calls it, and its timed calls to
 * notHitted and destroyBody end the flinch and remove the body. The two meet in isDead, which
 * Damage sets and Update tests before it touches the agent or the body.
 */
#include "combat/enemy_ai.h"

#include "combat/hit_reaction.h"
#include "combat/ik_handling.h"
#include "combat/muzzle_fire.h"
#include "gameplay/game_play_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/slider.h"
#include "state/game_constants.h"

namespace patrol {

void EnemyAI::Describe(TypeBuilder<EnemyAI>& t)
{
    t.Base<Behaviour>()
        .Field<&EnemyAI::gpm>("gpm")
        .Field<&EnemyAI::currentHealth>("currentHealth")
        .Field<&EnemyAI::muzzleFire>("muzzleFire")
        .Field<&EnemyAI::distance>("distance")
        .Field<&EnemyAI::playerDetected>("playerDetected")
        .Field<&EnemyAI::isDead>("isDead")
        .Field<&EnemyAI::enemyHealthbar>("enemyHealthbar")
        .Field<&EnemyAI::oneTimeCheck>("oneTimeCheck")
        .Field<&EnemyAI::solider>("solider")
        .State<&EnemyAI::alertCheck>("alertCheck")
        .Op<&EnemyAI::Damage>("Damage")
        .Op<&EnemyAI::notHitted>("notHitted")
        .Op<&EnemyAI::destroyBody>("destroyBody");
}

void EnemyAI::Update()
{
    if (!alertCheck) {
        alertCheck = true;
        playerDetected = true;
    }
    // Repeated every frame on purpose: the killing hit has also scheduled notHitted, which turns
    // shouldShow back on 1.2 s later, and this switches it off again. Returning here also keeps
    // the code below from re-enabling the agent that Damage disabled.
    if (isDead) {
        muzzleFire->shouldShow = false;
        return;
    }
    Transform* player = gpm->player->transform();
    distance = Vec3::Distance(transform()->position(), player->position());
    if (!playerDetected) return;

    Ref<NavMeshAgent> agent(GetComponent<NavMeshAgent>());
    // Enabled before SetDestination, since an agent takes a destination only while it is active.
    agent->enabled = true;
    agent->SetDestination(player->position());
    changeAnimatorBool("playerDetected", true);
    // He turns to face the player about the vertical only: looking up at a
    // rider in the saddle must not tip him over backwards (his arm aims).
    const Vec3 at = transform()->position();
    transform()->LookAt(Vec3(player->position().x, at.y, player->position().z));

    Ref<IKHandling> hands(GetComponent<IKHandling>());
    Ref<Rigidbody> body(GetComponent<Rigidbody>());
    // The limit is inclusive: with solider at 10, a distance of 10 shoots and 10.1 walks.
    if (distance <= static_cast<float>(solider)) {
        agent->stoppingDistance = static_cast<float>(solider);
        changeAnimatorBool("isClose", true);
        muzzleFire->shouldShow = true;
        hands->enabled = true;
        // While he stands and shoots, physics forces do not move him; out of range he becomes
        // dynamic again.
        body->isKinematic = true;
    } else {
        // The stopping distance keeps its last value.
        changeAnimatorBool("isClose", false);
        muzzleFire->shouldShow = false;
        hands->enabled = false;
        body->isKinematic = false;
    }
}

// The flinch, health and sound parts run for every hit, even on a soldier already dead; only the
// part after the oneTimeCheck test is limited to the first death.
void EnemyAI::Damage(int damageAmount)
{
    changeAnimatorBool("isHit", true);
    if (HitReaction* flinch = GetComponent<HitReaction>()) flinch->Play();
    Invoke(&EnemyAI::notHitted, 1.2f);
    muzzleFire->shouldShow = false;

    // May go below zero; the test below reads the bar instead. If the bar's range covers the
    // values, 10 health under hits of 3 goes 7, 4, 1, and the third hit kills.
    currentHealth -= damageAmount;
    enemyHealthbar->SetValue(static_cast<float>(currentHealth));
    gpm->enemyHurt->Play();

    // The bar's own range decides: read back after its clamp, 1 already counts as dead.
    if (enemyHealthbar->value() > 1.0f) return;
    Log::Write("isDead");
    // Hits on the body during its last 5 s stop here, so the kill is counted once and the removal
    // is not scheduled again.
    if (oneTimeCheck) return;
    changeAnimatorBool("isDead", true);
    enemyHealthbar->gameObject()->SetActive(false);
    Ref<NavMeshAgent>(GetComponent<NavMeshAgent>())->enabled = false;
    Ref<Rigidbody>(GetComponent<Rigidbody>())->isKinematic = true;
    GameConstants::enemyDeadCount += 1;
    isDead = true;
    Invoke(&EnemyAI::destroyBody, 5);
    oneTimeCheck = true;
}

void EnemyAI::changeAnimatorBool(const std::string& boolName, bool state)
{
    Ref<Animator>(GetComponent<Animator>())->SetBool(boolName, state);
}

// Ends the flinch 1.2 s after a hit. For a living soldier, the next Update sets shouldShow again
// by distance.
void EnemyAI::notHitted()
{
    changeAnimatorBool("isHit", false);
    muzzleFire->shouldShow = true;
}

void EnemyAI::destroyBody()
{
    Destroy(gameObject());
}

} // namespace patrol
