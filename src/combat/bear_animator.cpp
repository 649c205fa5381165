/*
 * Update measures the distance to the gorilla and steers the chase, while the collision callbacks
 * switch between running and fighting and pass each contact to TakeBlow. That method reads the
 * gorilla's attack flag and the run-wide hit counter, which rammed props also raise, and decides
 * whether the bear dies and what its death leads to.
 */
#include "combat/bear_animator.h"

#include "combat/animation_loader.h"
#include "gameplay/game_play_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "state/game_constants.h"

namespace patrol {

namespace {

constexpr float kAfterDeath = 3; // s from the death to its report

// A collision without a game object counts as not the player.
bool IsPlayer(const Collision& c)
{
    return c.gameObject != nullptr && c.gameObject->CompareTag("Player");
}

} // namespace

void BearAnimator::Describe(TypeBuilder<BearAnimator>& t)
{
    t.Base<Behaviour>()
        .Field<&BearAnimator::targetWolf>("targetWolf")
        .Field<&BearAnimator::wolfDetected>("wolfDetected")
        .Field<&BearAnimator::gpm>("gpm")
        .Field<&BearAnimator::maxRange>("maxRange")
        .Field<&BearAnimator::distance>("distance")
        .Field<&BearAnimator::onetime>("onetime")
        .Field<&BearAnimator::oneTimeLevelCheck>("oneTimeLevelCheck")
        .Field<&BearAnimator::bearDead>("bearDead")
        .Op<&BearAnimator::dead>("dead")
        .Op<&BearAnimator::levelcomplete>("levelcomplete");
}

void BearAnimator::Start()
{
    // The bear's own blow is counted once per encounter. The flag is run-wide
    // and nothing else clears it, so a replay of the bear's level in the same
    // run would otherwise never reach the count that kills it.
    GameConstants::hitonetime = false;
}

void BearAnimator::Update()
{
    const Vec3 target = targetWolf->transform()->position();
    distance = (target - transform()->position()).magnitude();
    if (wolfDetected) {
        // Set again every frame because the gorilla moves. Nothing here clears `wolfDetected`, so
        // leaving the range does not end the chase.
        GetComponent<NavMeshAgent>()->SetDestination(target);
        // "isRun" is raised once only; raising it every frame would undo the false that
        // OnCollisionEnter sets for the fight.
        if (!onetime) {
            GetComponent<Animator>()->SetBool("isRun", true);
            onetime = true;
        }
    }
    // Noticed now, chased from the next frame.
    if (distance < maxRange) wolfDetected = true;
}

void BearAnimator::OnCollisionEnter(Collision& collision)
{
    if (IsPlayer(collision)) {
        GetComponent<NavMeshAgent>()->isStopped = true;
        auto* animator = GetComponent<Animator>();
        animator->SetBool("isRun", false);
        animator->SetBool("isAttack", true);
        // While kinematic, the body is not pushed about by the contact.
        GetComponent<Rigidbody>()->isKinematic = true;
        Log::Write("bear attacks " + collision.gameObject->name);
    }
    // Outside the player test, so touching any body, even the ground, gives a punch its chance to
    // count.
    TakeBlow();
}

void BearAnimator::OnCollisionStay(Collision&)
{
    TakeBlow();
}

void BearAnimator::OnCollisionExit(Collision& collision)
{
    // A dead bear must not be set running again when the body it fought moves away.
    if (!IsPlayer(collision) || bearDead) return;
    GetComponent<NavMeshAgent>()->isStopped = false;
    auto* animator = GetComponent<Animator>();
    animator->SetBool("isRun", true);
    animator->SetBool("isAttack", false);
    GetComponent<Rigidbody>()->isKinematic = false;
}

void BearAnimator::TakeBlow()
{
    const AnimationLoader* gorilla = targetWolf->GetComponentInParent<AnimationLoader>();
    if (gorilla == nullptr || !gorilla->isAttacking) return;
    // However long the contact lasts, the bear adds a single hit. With five already counted from
    // props, the first punch makes six and kills it; with three it makes four, and the bear lives
    // until other hits bring the counter to six and a punch lands again.
    if (!GameConstants::hitonetime) {
        ++GameConstants::hitCount;
        GameConstants::hitonetime = true;
    }
    if (GameConstants::hitCount != kDeadlyHitCount) return;
    GetComponent<Animator>()->SetBool("isDead", true);
    // Back to zero, so the next physics step of the same contact does not run the death again.
    GameConstants::hitCount = 0;
    bearDead = true;
    GetComponent<Rigidbody>()->isKinematic = true;
    // Guards the report: a second pass through the death must not schedule another completion.
    if (oneTimeLevelCheck) return;
    if (GameConstants::activeLevel == 2) {
        Invoke(&BearAnimator::levelcomplete, kAfterDeath);
    } else if (GameConstants::activeLevel == 8) {
        // In level 8 the shared flag tells the deaths apart: the first bear to die sets it and is
        // only removed, and the next one finds it set and completes the level.
        if (!GameConstants::firstObjectiveCleared) {
            GameConstants::firstObjectiveCleared = true;
            Invoke(&BearAnimator::dead, kAfterDeath);
        } else {
            Invoke(&BearAnimator::levelcomplete, kAfterDeath);
        }
    }
    oneTimeLevelCheck = true;
}

void BearAnimator::dead()
{
    gameObject()->SetActive(false);
}

void BearAnimator::levelcomplete()
{
    gpm->LevelComplete();
}

} // namespace patrol
