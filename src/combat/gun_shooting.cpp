/*
 * Fires one rocket per call to rocketShoot and uses rocketCheck as a lock until the reload is
 * over. A shot hides the loaded rocket, starts the effects and launches a new body; two delayed
 * calls then undo this. For a shot at 0 s, launcherDummyON shows the loaded rocket at 2 s and
 * DisableEffects allows the next shot at 3 s.
 */
#include "combat/gun_shooting.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/rigidbody.h"

namespace patrol {

namespace {

// Keep this below kReload. With 4 here, shots at 0 s and 3 s would let the first shot's timer show
// the rocket at 4 s, only 1 s after the second shot hid it.
constexpr float kDummyBack = 2;       // s after a shot the loaded rocket shows again
constexpr float kReload = 3;          // s after a shot the launcher fires again
constexpr float kRocketLifetime = 10; // s a rocket flies before it is removed

} // namespace

void gunShooting::Describe(TypeBuilder<gunShooting>& t)
{
    t.Base<Behaviour>()
        .Field<&gunShooting::rocketCheck>("rocketCheck")
        .Field<&gunShooting::RPGReload>("RPGReload")
        .Field<&gunShooting::muzzleFire>("muzzleFire")
        .Field<&gunShooting::rocketDummy>("rocketDummy")
        .Field<&gunShooting::Bullet_Emitter>("Bullet_Emitter")
        .Field<&gunShooting::Bullet>("Bullet")
        .Field<&gunShooting::Bullet_Forward_Force>("Bullet_Forward_Force")
        .Op<&gunShooting::rocketShoot>("rocketShoot")
        .Op<&gunShooting::launcherDummy>("launcherDummy")
        .Op<&gunShooting::launcherDummyON>("launcherDummyON")
        .Op<&gunShooting::DisableEffects>("DisableEffects");
}

void gunShooting::rocketShoot()
{
    if (rocketCheck) return;
    launcherDummy();

    muzzleFire->SetActive(true);
    Ref<Animator>(gameObject()->GetComponentInChildren<Animator>())->SetBool("isRocket", true);
    Ref<AudioSource>(GetComponent<AudioSource>())->Play();

    Transform* emitter = Bullet_Emitter->transform();
    GameObject* rocket = Instantiate(Bullet, emitter->position(), emitter->rotation());
    // The rocket appears with the emitter's position and rotation but is pushed along this
    // object's forward axis, so the two should be aligned for it to fly nose first.
    Ref<Rigidbody>(rocket->GetComponent<Rigidbody>())
        ->AddForce(transform()->forward() * Bullet_Forward_Force);
    Destroy(rocket, kRocketLifetime);

    Invoke(&gunShooting::DisableEffects, kReload);
    rocketCheck = true;
}

void gunShooting::launcherDummy()
{
    RPGReload->Play();
    rocketDummy->SetActive(false);
    Invoke(&gunShooting::launcherDummyON, kDummyBack);
}

void gunShooting::launcherDummyON()
{
    rocketDummy->SetActive(true);
}

void gunShooting::DisableEffects()
{
    muzzleFire->SetActive(false);
    // Clears the lock together with the muzzle effect, so the effect object stays active for the
    // whole reload.
    rocketCheck = false;
}

} // namespace patrol
