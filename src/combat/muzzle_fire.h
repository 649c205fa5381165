#pragma once
// The enemy soldier's gun. A fixed cycle shows the muzzle flash for
// `interval` seconds and hides it for as long; at each show step, while the
// owning soldier lets it (`shouldShow`), the gun fires one instant shot along
// `fpsCam`'s forward axis: the player takes `damage` when the ray reaches
// him first, and a rigid body in the way is pushed away from the gun. With
// the defaults that is one shot per second. The cycle runs on the game clock
// for as long as the gun lives. Each shot raises `fireParameter` on the
// soldier's animator, when it declares it: the recoil shows on him.
#include "platform/character/damage.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <string>

namespace patrol {

class AudioSource;
class GamePlayManager;
class LineRenderer;

class MuzzleFire final : public Behaviour {
public:
    Ref<GameObject> muzzleFire;           // the flash, switched on and off by the cycle
    float interval = 0.5f;                // s from a show step to the next hide step, and back
    bool shouldShow = false;              // written every frame by the owning soldier
    Ref<GamePlayManager> gpm;             // gives the player
    float fireRate = 0.25f;               // s, least time between two shots
    float weaponRange = 50;               // world units of the shot ray
    float hitForce = 100;                 // N pushed into a struck rigid body
    Ref<GameObject> fpsCam;               // its position and forward axis are the shot ray
    Damage damage;                        // what one shot does to the player
    std::string fireParameter = "isFire"; // animator trigger at each shot

    void Start() override;

    void showMuzzleFire();
    void hideMuzzleFire();

    static void Describe(TypeBuilder<MuzzleFire>& t);

private:
    float shotDuration = 0.07f; // s the tracer stays visible
    Ref<AudioSource> gunAudio;
    Ref<LineRenderer> laserLine;
    float nextFire = 0; // game time of the earliest next shot

    void Shoot();
    // The shot's sound, and its tracer drawn from `from` to `to` for shotDuration.
    Routine ShotEffect(Vec3 from, Vec3 to);
};

} // namespace patrol
