#pragma once
// The policeman's stick. "Attack" going down (while its holder can act)
// swings it: for attackDuration seconds the blow is live, and every object
// whose collider touches the stick's collider in that window is struck once
// per swing. Touches outside the window count for nothing. A struck object's
// rigid body is pushed away from the holder, its health takes `damage`, and
// then the game's onHit hooks run with the struck collider's object.
//
// The stick's collider is usually a trigger on the stick object; solid
// contacts count the same way. An audio source on the stick's object plays
// its clip at each swing and `hitClip` at each blow that lands.
#include "platform/character/damage.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace patrol {

class Animator;
class ThirdPersonController;

class MeleeWeapon final : public Behaviour {
public:
    float attackDuration = 0.6f;              // s the blow is live after a swing starts
    Damage damage;                            // to the health struck
    float impactForce = 100.0f;               // N over one physics step, away from the holder
    std::string attackButton = "Attack";      // going down swings
    std::string attackParameter = "isAttack"; // holder's animator bool while the blow is live
    std::string hitClip;                      // heard at each blow that lands; none when empty

    std::vector<std::function<void(MeleeWeapon&, GameObject&)>> onHit;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionStay(Collision& collision) override;

    // Starts a swing unless one is live.
    void Attack();

    static void Describe(TypeBuilder<MeleeWeapon>& t);

private:
    Ref<ThirdPersonController> holder;
    Ref<Animator> animator;
    bool attacking = false;
    float attackEnds = 0.0f;             // game time the live blow ends
    std::vector<Ref<GameObject>> struck; // struck in this swing
    int hitCount = 0;

    void Strike(Collider& other);
    void EndAttack();
};

} // namespace patrol
