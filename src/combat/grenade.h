#pragma once
// A timed grenade. While the "Attack" button is held it is pushed along its
// forward axis (and spun) every frame; when the fuse has burnt it blows up:
// every rigid body within `blastRadius` is thrown away from it, each enemy
// ("Enemy") among them takes 100 damage and is removed 3 s later, and the
// grenade is gone.
#include "platform/core/behaviour.h"
#include "platform/scene/prefab.h"

namespace patrol {

class Grenade final : public Behaviour {
public:
    static constexpr int kBlastDamage = 100;

    float delayTime = 3;       // s of fuse
    Prefab explosionEffect;    // the blast's effect
    float blastRadius = 5;     // world units
    float blastForce = 700;    // N of explosion force at the centre
    float RigidbodyForce = 10; // N·s per frame along forward while "Attack" is held
    float RigidbodySpin = 0;   // torque per degree of a random rotation, per frame held

    void Start() override;
    void Update() override;

    void explode();

    static void Describe(TypeBuilder<Grenade>& t);

private:
    float countdown = 0; // s of fuse left
    bool hasExploded = false;
};

} // namespace patrol
