#pragma once
// The game's rules for the bullets of the policeman's projectile gun (on the
// same object), run after each bullet's own handling of the hit it accepts:
// a soldier's body ("Enemy") takes the bullet's damage, a soldier's head
// ("HeadShot") takes 100, which kills any soldier of default health.
#include "platform/core/behaviour.h"

namespace patrol {

class ShooterProjectile;

class PlayerProjectileHits final : public Behaviour {
public:
    static constexpr int kHeadShotDamage = 100;

    void Awake() override;

    static void Describe(TypeBuilder<PlayerProjectileHits>& t);

private:
    static void Hit(const ShooterProjectile& bullet, GameObject& struck);
};

} // namespace patrol
