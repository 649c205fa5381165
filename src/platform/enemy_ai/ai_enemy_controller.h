#pragma once
// An AI-driven gangster. Within detectionRange of its target (the player) it
// runs after him over the navigation mesh; within attackRange it stands,
// faces him and shoots with its weapon.
//
// Health is a current value under an integer maximum: lowering the maximum
// below the current value lowers the current value with it, and at 0 the
// gangster dies, in its deathMode:
//   Animation             the death state plays on its animator,
//   AnimationThenRagdoll  the death state plays, then after ragdollDelay the
//                         body goes limp under physics,
//   Ragdoll               the body goes limp at once.
// onDeath runs once per death, with the mode, for the game's rules (counting
// kills); each hook is guarded. A blow that lowers his health and leaves him
// alive raises `hitParameter` on his animator, when it declares it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <functional>
#include <string>
#include <vector>

namespace patrol {

class AIWeapon;
class Animator;
class NavMeshAgent;
class Transform;

enum class DeathMode { Animation, AnimationThenRagdoll, Ragdoll };

class AIEnemyController final : public Behaviour {
public:
    int maxHealth = 100;
    int currentHealth = 100; // brought under maxHealth whenever the maximum changes
    DeathMode deathMode = DeathMode::Animation;
    float ragdollDelay = 1.5f;    // s of death animation before the ragdoll (AnimationThenRagdoll)
    Ref<Transform> target;        // whom it hunts; the object tagged "Player" when not set
    float detectionRange = 40.0f; // world units within which it pursues
    float attackRange = 12.0f;    // world units within which it stands and shoots
    Ref<AIWeapon> weapon;         // found among the children when not set
    std::string runParameter = "isRun";
    std::string attackParameter = "isAttack";
    std::string deathParameter = "isDead";
    std::string hitParameter = "isHit"; // trigger of a blow survived
    bool isDead = false;                // run-time state

    std::vector<std::function<void(AIEnemyController&, DeathMode)>> onDeath;

    void Awake() override;
    void Update() override;

    void SetMaxHealth(int value);
    // Hands the body to physics: the animator stops and every rigid body of
    // the gangster falls free.
    void EnableRagdoll();

    static void Describe(TypeBuilder<AIEnemyController>& t);

private:
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    Vec3 lastDestination; // where the agent was last sent
    bool hasDestination = false;
    bool running = false; // what the animator was last told
    bool attacking = false;

    void ApplyMaximum();
    void Die();
    void Hunt(const Transform& prey);
    void Idle();
    void SetPose(bool run, bool attack);
};

} // namespace patrol
