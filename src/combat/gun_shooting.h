#pragma once
// The policeman's rocket launcher: one rocket per press of its fire control,
// then a reload of 3 s during which presses do nothing; the rocket shown on
// the launcher is hidden for the first 2 s of the reload.
//
// A shot goes where the crosshair is: the launcher first turns so that its
// forward axis, on which the emitter sits, points at what the crosshair
// marks, and the rocket is pushed along that axis. Whatever the view shows
// (a gang close ahead and below the saddle, a target far up a street), the
// rocket flies at it rather than level with the horse's heading. A mark
// beside or behind the launcher's mount is out of its reach: it fires
// straight ahead, as it was built.
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/scene/prefab.h"

#include <string>

namespace patrol {

class AudioSource;
class Crosshair;

class gunShooting final : public Behaviour {
public:
    bool rocketCheck = false;       // fired and reloading
    Ref<AudioSource> RPGReload;     // reload sound
    Ref<GameObject> muzzleFire;     // launch flash, shown until the reload ends
    Ref<GameObject> rocketDummy;    // the rocket shown loaded
    Ref<GameObject> Bullet_Emitter; // where a rocket starts, and its first rotation
    Prefab Bullet;                  // the rocket to create
    float Bullet_Forward_Force = 0; // N along the launcher's forward axis
    Ref<Crosshair> crosshair;       // optional: the aim; without it the launcher fires as built
    std::string riderParameter =
        "isRocket"; // trigger on the rider's animator at each shot, when it declares it

    void Awake() override;
    void rocketShoot();
    void launcherDummy();
    void launcherDummyON();
    void DisableEffects();

    static void Describe(TypeBuilder<gunShooting>& t);

private:
    // Turns the launcher to the crosshair's point, or back to how it was built.
    void Aim();

    Quaternion builtRotation_; // the launcher's local rotation as the scene gives it
};

} // namespace patrol
