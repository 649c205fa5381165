/*
 * Each frame brings health under its maximum, then picks one of three behaviours by distance to
 * the target: idle, chase or shoot. Health at 0 leads to Die, which sets isDead, switches off the
 * agent and weapon, starts the chosen death and runs the hooks; after that Update does nothing
 * more. The run and attack bools pass through SetPose, which remembers what it last sent and tells
 * the animator only of changes.
 */
#include "platform/enemy_ai/ai_enemy_controller.h"

#include "platform/anim/animator.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/enemy_ai/ai_weapon.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"

namespace patrol {
namespace {

// World units the target may move before the agent is sent after him again.
constexpr float kReplanDistance = 0.5f;

} // namespace

void AIEnemyController::Awake()
{
    agent = GetComponent<NavMeshAgent>();
    animator = gameObject()->GetComponentInChildren<Animator>();
    if (!weapon) weapon = gameObject()->GetComponentInChildren<AIWeapon>();
    // Comes after the lookups because health starting at 0 runs Die here, which needs the agent,
    // animator and weapon.
    ApplyMaximum();
}

void AIEnemyController::SetMaxHealth(int value)
{
    maxHealth = value;
    ApplyMaximum();
}

// Only a maximum below the current health counts as a blow: 100 under a new maximum of 70 becomes
// 70 and raises the hit trigger, while a maximum of 0 goes straight to Die without it. Raising the
// maximum heals nothing.
void AIEnemyController::ApplyMaximum()
{
    if (isDead) return;
    if (currentHealth > maxHealth) {
        currentHealth = maxHealth;
        if (currentHealth > 0 && animator && animator->HasParameter(hitParameter))
            animator->SetTrigger(hitParameter);
    }
    if (currentHealth <= 0) {
        currentHealth = 0;
        Die();
    }
}

void AIEnemyController::Update()
{
    ApplyMaximum(); // the maximum may have been written as a field
    if (isDead) return;
    if (!target) {
        if (GameObject* player = GameObject::FindWithTag("Player")) target = player->transform();
    }
    if (!target || Vec3::Distance(transform()->position(), target->position()) > detectionRange) {
        Idle();
        return;
    }
    Hunt(*target);
}

void AIEnemyController::Hunt(const Transform& prey)
{
    Transform& self = *transform();
    const Vec3 goal = prey.position();
    if (Vec3::Distance(self.position(), goal) <= attackRange) {
        if (agent) agent->isStopped = true;
        const Vec3 look = goal - self.position();
        // Height is dropped so he stays upright; with the prey within about 0.001 units
        // horizontally there is no direction to turn to, so he keeps his facing.
        if (Vec3(look.x, 0.0f, look.z).sqrMagnitude() > 1e-6f)
            self.SetRotation(Quaternion::LookRotation(Vec3(look.x, 0.0f, look.z)));
        SetPose(false, true);
        if (weapon) weapon->FireAt(prey);
        return;
    }
    if (agent) {
        agent->isStopped = false;
        // Measured from the last goal sent, so small moves add up: at 0.2 units a frame, the third
        // frame replans. When SetDestination returns false, hasDestination stays false and the
        // next frame tries again.
        if (!hasDestination || Vec3::Distance(lastDestination, goal) > kReplanDistance) {
            hasDestination = agent->SetDestination(goal);
            lastDestination = goal;
        }
    }
    SetPose(true, false);
}

void AIEnemyController::Idle()
{
    if (agent) agent->isStopped = true;
    SetPose(false, false);
}

void AIEnemyController::SetPose(bool run, bool attack)
{
    if (!animator) return;
    if (run != running) animator->SetBool(runParameter, run);
    if (attack != attacking) animator->SetBool(attackParameter, attack);
    running = run;
    attacking = attack;
}

void AIEnemyController::Die()
{
    // Set before anything else, so a hook that calls SetMaxHealth returns early instead of dying
    // twice.
    isDead = true;
    SetPose(false, false);
    if (agent) agent->enabled = false;
    if (weapon) weapon->enabled = false;
    switch (deathMode) {
    case DeathMode::Animation:
        if (animator) animator->SetBool(deathParameter, true);
        break;
    case DeathMode::AnimationThenRagdoll:
        if (animator) animator->SetBool(deathParameter, true);
        Invoke(&AIEnemyController::EnableRagdoll, ragdollDelay);
        break;
    case DeathMode::Ragdoll:
        EnableRagdoll();
        break;
    }
    // Copies, so a hook that edits onDeath or deathMode changes neither this loop nor the mode
    // later hooks receive.
    const DeathMode mode = deathMode;
    const auto hooks = onDeath;
    for (const auto& hook : hooks) GuardedCall(this, "onDeath", [&] { hook(*this, mode); });
}

void AIEnemyController::EnableRagdoll()
{
    // An enabled animator would keep posing the bones against the physics.
    if (animator) animator->enabled = false;
    for (Rigidbody* body : gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        body->isKinematic = false;
        body->freezeRotation = false;
    }
}

void AIEnemyController::Describe(TypeBuilder<AIEnemyController>& t)
{
    t.Base<Behaviour>()
        .Field<&AIEnemyController::maxHealth>("maxHealth")
        .Field<&AIEnemyController::currentHealth>("currentHealth")
        .Field<&AIEnemyController::deathMode>("deathMode")
        .Field<&AIEnemyController::ragdollDelay>("ragdollDelay")
        .Field<&AIEnemyController::target>("target")
        .Field<&AIEnemyController::detectionRange>("detectionRange")
        .Field<&AIEnemyController::attackRange>("attackRange")
        .Field<&AIEnemyController::weapon>("weapon")
        .Field<&AIEnemyController::runParameter>("runParameter")
        .Field<&AIEnemyController::attackParameter>("attackParameter")
        .Field<&AIEnemyController::deathParameter>("deathParameter")
        .Field<&AIEnemyController::hitParameter>("hitParameter")
        .State<&AIEnemyController::isDead>("isDead")
        .Op<&AIEnemyController::SetMaxHealth>("SetMaxHealth")
        .Op<&AIEnemyController::EnableRagdoll>("EnableRagdoll");
}

} // namespace patrol
