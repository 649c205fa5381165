#pragma once
// A rule for a bullet object (tagged "bullet") touching an enemy: a body
// ("Enemy") loses `amount` of its soldier's health, a head ("HeadShot") loses
// 100 and shows the head-shot animation. It is deliberately not a contact
// hook: the player's bullets already hurt soldiers through their hit rules
// and EnemyAI::Damage, and running this as well would hurt each struck
// soldier twice while skipping the flinch, the health bar and the death
// handling. Whoever wants the rule calls OnBulletContact.
#include "platform/core/behaviour.h"

namespace patrol {

class BulletEnemyHit final : public Behaviour {
public:
    static constexpr int kHeadShotDamage = 100;

    int amount = 1; // health per body hit

    void OnBulletContact(GameObject& other);

    static void Describe(TypeBuilder<BulletEnemyHit>& t);
};

} // namespace patrol
