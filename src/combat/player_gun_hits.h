#pragma once
// The game's rules for the policeman's hitscan gun (on the same object), run
// after the gun's own handling of each shot that hits: a gangster ("Enemy")
// loses 40 of its maximum health, a soldier takes 40 damage wherever the
// shot strikes him (his body, "Boss", his legs, "Enemy", or his head,
// "HeadShot": all of him shows red under the crosshair). A shot that lands
// shows the crosshair's hit marker.
#include "platform/core/behaviour.h"

namespace patrol {

class HitscanWeapon;
class Transform;

class PlayerGunHits final : public Behaviour {
public:
    static constexpr int kShotDamage = 40;

    void Awake() override;

    static void Describe(TypeBuilder<PlayerGunHits>& t);

private:
    static void Hit(Transform& struck);
};

} // namespace patrol
