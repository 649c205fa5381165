#pragma once
// A gun that fires bullets with a flight of their own: while "Attack" is
// held (and its holder can act) it makes a copy of `projectile` at `muzzle`
// every fireRate seconds, aimed along the aim camera's view, with this
// weapon's damage value, its holder as the shooter and this weapon's ignore
// list. The game hooks its hit rules here once (onHit); every bullet fired
// runs them. An audio source on the weapon's object plays at each shot.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace patrol {

class ShooterProjectile;
class ThirdPersonController;
class Transform;

class ProjectileWeapon final : public Behaviour {
public:
    Ref<ShooterProjectile> projectile;       // the bullet copied for each shot (usually an inactive child)
    Ref<Transform> muzzle;                   // where bullets start; this object when not set
    Ref<Transform> aimCamera;                // bullets fly along its view; the muzzle's forward when not set
    float fireRate = 0.2f;                   // s between shots
    int damage = 10;                         // given to each bullet
    std::string fireButton = "Attack";       // held to fire
    std::vector<Ref<GameObject>> ignoreList; // given to each bullet

    std::vector<std::function<void(ShooterProjectile&, GameObject&)>> onHit;

    void Awake() override;
    void Update() override;

    // Fires a bullet now unless the last one left less than fireRate ago;
    // true when it fired.
    bool Fire();

    static void Describe(TypeBuilder<ProjectileWeapon>& t);

private:
    Ref<ThirdPersonController> holder;
    float nextFire = 0.0f; // game time of the earliest next shot
    int shotsFired = 0;
};

} // namespace patrol
