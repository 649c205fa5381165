#pragma once
// A gangster's gun. Its controller calls FireAt while the target is within
// reach; at most one shot per fireRate seconds goes from the muzzle towards
// the target's chest, and the first solid collider on the way takes it (a
// wall in between saves the player). A struck object with health takes
// `damage` through its damage entry.
#include "platform/character/damage.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Transform;

class AIWeapon final : public Behaviour {
public:
    Ref<Transform> muzzle;  // where shots start; this object when not set
    float fireRate = 1.0f;  // s between shots
    float range = 30.0f;    // world units
    float aimHeight = 1.2f; // world units above the target's position the shot aims at
    Damage damage;          // to the health struck

    // Fires at the target unless the last shot was less than fireRate ago;
    // true when it fired.
    bool FireAt(const Transform& target);

    static void Describe(TypeBuilder<AIWeapon>& t);

private:
    float nextFire = 0.0f; // game time of the earliest next shot
    int shotsFired = 0;
};

} // namespace patrol
