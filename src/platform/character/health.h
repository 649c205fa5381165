#pragma once
// The health of a character or a breakable thing: damage records come in
// through TakeDamage and lower it; at 0 it is dead, the death notification
// runs once and later damage changes nothing.
//
// onDeath is the point where game rules hook their death handling (ending
// the level, counting a kill); each hook gets the killing blow. Hooks run in
// the order they were added, each guarded: one that throws is logged and the
// rest still run.
//
// A blow that leaves the character alive raises `hitParameter` on the
// animator of its object, when that animator declares it: he flinches.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace patrol {

struct Damage;

class Health final : public Behaviour {
public:
    float currentHealth = 100.0f;       // health points; brought into 0..maxHealth at Awake
    float maxHealth = 100.0f;           // health points
    bool isDead = false;                // run-time state: set once, when health reaches 0
    Ref<GameObject> lastAttacker;       // run-time state: who dealt the last damage taken; null when unknown
    std::string hitParameter = "isHit"; // animator trigger of a blow survived

    std::vector<std::function<void(Health&, const Damage&)>> onDeath;

    void Awake() override;

    // The damage entry. Amounts that are not positive do nothing.
    void TakeDamage(const Damage& damage);

    static void Describe(TypeBuilder<Health>& t);
};

} // namespace patrol
