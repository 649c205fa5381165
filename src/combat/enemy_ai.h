#pragma once
// An enemy soldier: from its first frame it walks after the player on the
// navigation mesh; within `solider` units it stands, aims and lets its gun
// fire; hits flinch it and lower its health bar; at a bar of 1 or less it
// dies, counts once as a kill and its body is removed 5 s later.
//
// Damage is the one entry through which every weapon hurts a soldier.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace patrol {

class GamePlayManager;
class MuzzleFire;
class Slider;

class EnemyAI final : public Behaviour {
public:
    Ref<GamePlayManager> gpm;    // gives the player and the enemy-hurt sound
    int currentHealth = 10;      // lowered by Damage
    Ref<MuzzleFire> muzzleFire;  // the soldier's gun; only its shouldShow is switched here
    float distance = 0;          // world units to the player, as measured last frame
    bool playerDetected = false; // pursuing the player
    bool isDead = false;
    Ref<Slider> enemyHealthbar; // its range is set in the scene
    bool oneTimeCheck = false;  // the death has been handled
    int solider = 10;           // world units: at or inside it the soldier stops and shoots

    void Update() override;

    void Damage(int damageAmount);
    // Sets a bool parameter of the animator on the soldier's own object.
    void changeAnimatorBool(const std::string& boolName, bool state);
    void notHitted();
    void destroyBody();

    static void Describe(TypeBuilder<EnemyAI>& t);

private:
    bool alertCheck = false; // first-frame latch: every soldier pursues once active
};

} // namespace patrol
