#pragma once
// The policeman's rocket launcher: one rocket per press of its fire control,
// then a reload of 3 s during which presses do nothing; the rocket shown on
// the launcher is hidden for the first 2 s of the reload.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/scene/prefab.h"

namespace patrol {

class AudioSource;

class gunShooting final : public Behaviour {
public:
    bool rocketCheck = false;       // fired and reloading
    Ref<AudioSource> RPGReload;     // reload sound
    Ref<GameObject> muzzleFire;     // launch flash, shown until the reload ends
    Ref<GameObject> rocketDummy;    // the rocket shown loaded
    Ref<GameObject> Bullet_Emitter; // where a rocket starts, and its first rotation
    Prefab Bullet;                  // the rocket to create
    float Bullet_Forward_Force = 0; // N along the launcher's forward axis

    void rocketShoot();
    void launcherDummy();
    void launcherDummyON();
    void DisableEffects();

    static void Describe(TypeBuilder<gunShooting>& t);
};

} // namespace patrol
