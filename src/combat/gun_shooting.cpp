/*
 * Fires a rocket from a launcher that first turns towards the crosshair, then stays locked until a
 * timer reopens it. rocketShoot hides the loaded rocket, aims, shows the launch effects, then
 * creates the rocket and pushes it; aiming must come before the push, which follows the turned
 * forward axis. Two delayed calls finish the cycle: after a shot at 0 s the loaded rocket returns
 * at 2 s and firing is possible again at 3 s.
 */
#include "combat/gun_shooting.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/character/crosshair.h"
#include "platform/character/third_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/horse/horse_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace patrol {

namespace {

constexpr float kDummyBack = 2;       // s after a shot the loaded rocket shows again
constexpr float kReload = 3;          // s after a shot the launcher fires again
constexpr float kRocketLifetime = 10; // s a rocket flies before it is removed
// The widest turn from the mount's forward axis the launcher makes to aim,
// as the cosine of the angle (about 75 degrees).
constexpr float kWidestAim = 0.25f;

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
        .Field<&gunShooting::crosshair>("crosshair")
        .Field<&gunShooting::riderParameter>("riderParameter")
        .Op<&gunShooting::rocketShoot>("rocketShoot")
        .Op<&gunShooting::launcherDummy>("launcherDummy")
        .Op<&gunShooting::launcherDummyON>("launcherDummyON")
        .Op<&gunShooting::DisableEffects>("DisableEffects");
}

void gunShooting::Awake()
{
    // Aim starts from this rotation each time, so it must be taken before a shot turns the
    // launcher.
    builtRotation_ = transform()->localRotation();
}

void gunShooting::Aim()
{
    Transform* launcher = transform();
    // Undoing the last turn first keeps the reach test below relative to the mount, so turns do
    // not add up from shot to shot. It also leaves the launcher straight on every early return.
    launcher->SetLocalRotation(builtRotation_);
    // The crosshair hides its mark while no camera aims, and its point is old then.
    if (!crosshair || !crosshair->isActiveAndEnabled() || (crosshair->image && !crosshair->image->enabled))
        return;
    const Vec3 to = crosshair->aimPoint - launcher->position();
    const float distance = to.magnitude();
    // A mark on the launcher itself gives no direction, and the division below needs a length
    // above zero.
    if (distance < 1e-3f) return;
    const Vec3 built = launcher->forward();
    // A mark 3 ahead and 4 aside gives 3 / 5 = 0.6 and is aimed at; 1 ahead and 5 aside gives
    // about 0.2, below 0.25, so the launcher stays straight.
    if (Vec3::Dot(to / distance, built) < kWidestAim) return;
    launcher->SetRotation(Quaternion::LookRotation(to, launcher->up()));
}

void gunShooting::rocketShoot()
{
    if (rocketCheck) return;
    launcherDummy();
    Aim();

    muzzleFire->SetActive(true);
    Ref<Animator>(gameObject()->GetComponentInChildren<Animator>())->SetBool("isRocket", true);
    if (HorseController* horse = gameObject()->GetComponentInParent<HorseController>(); horse && horse->rider)
        if (Animator* rider = horse->rider->gameObject()->GetComponentInChildren<Animator>();
            rider != nullptr && rider->HasParameter(riderParameter))
            rider->SetTrigger(riderParameter);
    Ref<AudioSource>(GetComponent<AudioSource>())->Play();

    Transform* emitter = Bullet_Emitter->transform();
    GameObject* rocket = Instantiate(Bullet, emitter->position(), emitter->rotation());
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
    // Until this is cleared, rocketShoot returns at its first line.
    rocketCheck = false;
}

} // namespace patrol
