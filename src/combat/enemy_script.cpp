/*
 * Reacts to the level-wide alert by polling GameConstants::isAlert each frame and calling
 * startRunning the first time it is set. The active level number then decides whether the mover is
 * started, given a new speed, or both. Death only sets flags; the mover is stopped by the next
 * Update.
 */
#include "combat/enemy_script.h"

#include "platform/anim/animator.h"
#include "platform/core/type_builder.h"
#include "platform/spline/spline_mover.h"
#include "state/game_constants.h"

namespace patrol {

namespace {

constexpr float kAlertedSpeed = 3; // world units per second once alerted

} // namespace

void EnemyScript::Describe(TypeBuilder<EnemyScript>& t)
{
    t.Base<Behaviour>()
        .Field<&EnemyScript::alertCheck>("alertCheck")
        .Field<&EnemyScript::isDead>("isDead")
        .Op<&EnemyScript::startRunning>("startRunning")
        .Op<&EnemyScript::Death>("Death");
}

void EnemyScript::Update()
{
    if (GameConstants::isAlert && !alertCheck) {
        startRunning();
        // Latched even if startRunning did nothing, as for a dead runner or an unlisted level, so
        // the alert is not tried again.
        alertCheck = true;
    }
    // Repeated each frame, so a mover started again after the death is stopped once more.
    if (isDead) Ref<SplineMover>(GetComponent<SplineMover>())->Stop();
}

void EnemyScript::startRunning()
{
    if (isDead) return;
    Ref<Animator> animator(GetComponent<Animator>());
    Ref<SplineMover> mover(GetComponent<SplineMover>());
    switch (GameConstants::activeLevel) {
    case 6:
        animator->SetBool("isRun", true);
        mover->StartMove();
        mover->ChangeSpeed(kAlertedSpeed);
        break;
    case 2:
    case 4:
    case 7:
        // These runners are already on their way: only the pace changes.
        animator->SetBool("isRun", true);
        mover->ChangeSpeed(kAlertedSpeed);
        break;
    case 1:
    case 3:
    case 5:
    case 8:
        // These levels start the mover and leave its speed as configured.
        animator->SetBool("isRun", true);
        mover->StartMove();
        break;
    default:
        break;
    }
}

void EnemyScript::Death()
{
    Ref<Animator>(GetComponent<Animator>())->SetBool("isDead", true);
    isDead = true;
}

} // namespace patrol
