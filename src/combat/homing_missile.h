#pragma once
// An enemy missile that flies at a constant speed and, every physics step,
// turns towards its target by at most `turn` degrees. Striking the player
// ("Player") costs him 5 of his health bar and blows the missile up, a
// "Finish" surface blows it up harmlessly, anything else it flies past; the
// missile is removed 5 s after its first blast. Every further contact with
// "Player" or "Finish" until then counts again. A missile that finds its
// target by itself (the player) lives 10 s.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace patrol {

class GamePlayManager;
class ParticleSystem;
class Rigidbody;
class Transform;

class HomingMissile final : public Behaviour {
public:
    static constexpr float kPlayerDamage = 5; // health-bar units per blast on the player

    float missileVelocity = 100; // world units per second
    float turn = 20;             // degrees per physics step at most
    Ref<Rigidbody> homingMissile;
    Ref<GameObject> missileMod; // the visible model, removed at the blast
    Ref<ParticleSystem> SmokePrefab;
    std::string missileClip;   // launch sound
    Ref<GameObject> explosion; // a child until the blast, with a sound below it
    Ref<Transform> target;
    Ref<GamePlayManager> gpm; // found when the target is

    void FixedUpdate() override;
    void OnCollisionEnter(Collision& collision) override;

    void Fire();

    static void Describe(TypeBuilder<HomingMissile>& t);

private:
    void TurnTowardsTarget();
    Routine Impact(std::string tag);
};

} // namespace patrol
