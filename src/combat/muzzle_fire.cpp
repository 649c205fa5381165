/*
 * Runs a two-step timer that fires a hitscan gun. Start fetches the tracer and the sound and
 * enters the cycle; the show and hide steps then schedule each other. shouldShow gates only the
 * flash and the shot, so the timer keeps ticking while the gun is held, and firing resumes at a
 * later show step. Shoot traces the ray, leaves sound and tracer to a coroutine and applies the
 * hit.
 */
#include "combat/muzzle_fire.h"

#include "gameplay/game_play_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/character/health.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace patrol {

void MuzzleFire::Describe(TypeBuilder<MuzzleFire>& t)
{
    t.Base<Behaviour>()
        .Field<&MuzzleFire::muzzleFire>("muzzleFire")
        .Field<&MuzzleFire::interval>("interval")
        .Field<&MuzzleFire::shouldShow>("shouldShow")
        .Field<&MuzzleFire::gpm>("gpm")
        .Field<&MuzzleFire::fireRate>("fireRate")
        .Field<&MuzzleFire::weaponRange>("weaponRange")
        .Field<&MuzzleFire::hitForce>("hitForce")
        .Field<&MuzzleFire::fpsCam>("fpsCam")
        .Field<&MuzzleFire::damage>("damage")
        .Field<&MuzzleFire::fireParameter>("fireParameter")
        .State<&MuzzleFire::shotDuration>("shotDuration")
        .State<&MuzzleFire::gunAudio>("gunAudio")
        .State<&MuzzleFire::laserLine>("laserLine")
        .State<&MuzzleFire::nextFire>("nextFire")
        .Op<&MuzzleFire::showMuzzleFire>("showMuzzleFire")
        .Op<&MuzzleFire::hideMuzzleFire>("hideMuzzleFire");
}

void MuzzleFire::Start()
{
    laserLine = GetComponent<LineRenderer>();
    gunAudio = GetComponent<AudioSource>();
    showMuzzleFire();
}

void MuzzleFire::showMuzzleFire()
{
    if (shouldShow) {
        muzzleFire->SetActive(true);
        // With an interval of 0.5 show steps come about 1 s apart, so a fireRate of 0.25 holds
        // nothing back; it matters once two show steps come closer together than that.
        if (Time::time() > nextFire) {
            nextFire = Time::time() + fireRate;
            Shoot();
        }
    }
    // Scheduled before anything can throw, so a broken shot never stops the cycle.
    Invoke(&MuzzleFire::hideMuzzleFire, interval);
}

void MuzzleFire::hideMuzzleFire()
{
    Invoke(&MuzzleFire::showMuzzleFire, interval);
    muzzleFire->SetActive(false);
}

void MuzzleFire::Shoot()
{
    if (Animator* soldier = gameObject()->GetComponentInParent<Animator>();
        soldier != nullptr && soldier->HasParameter(fireParameter))
        soldier->SetTrigger(fireParameter);
    Transform* ray = fpsCam->transform();
    RaycastHit hit;
    const bool struck = Physics::Raycast(ray->position(), ray->forward(), hit, weaponRange);
    // The tracer runs from the muzzle to what the shot met, or its full range.
    StartCoroutine(
        ShotEffect(ray->position(), struck ? hit.point : ray->position() + ray->forward() * weaponRange));
    if (!struck) return;
    // The tag only tells that the player was struck; his health is reached through gpm, so the
    // struck collider needs none of its own.
    if (hit.transform->gameObject()->CompareTag("Player")) {
        // The sender goes into a copy, leaving the configured damage as it was set.
        Damage shot = damage;
        shot.sender = gameObject();
        Ref<Health>(gpm->player->GetComponent<Health>())->TakeDamage(shot);
    }
    if (hit.rigidbody != nullptr) hit.rigidbody->AddForce(-hit.normal * hitForce);
}

Routine MuzzleFire::ShotEffect(Vec3 from, Vec3 to)
{
    gunAudio->Play();
    laserLine->useWorldSpace = true;
    laserLine->positions = {from, to};
    laserLine->enabled = true;
    // Keep this wait shorter than the gap between shots, by default 0.07 s against 0.25 s, or an
    // earlier shot's coroutine would switch off a later tracer.
    co_await WaitSeconds(shotDuration);
    laserLine->enabled = false;
}

} // namespace patrol
