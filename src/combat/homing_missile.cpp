/*
 * Steers a missile from the physics step and handles its blast in a coroutine. With a target set,
 * FixedUpdate drives the body along its nose and then has TurnTowardsTarget bend the heading; the
 * step that has to look up the player only turns. OnCollisionEnter starts Impact for each contact,
 * and Impact decides by tag whether it counts. A blast does not stop the steering, which goes on
 * until the object is destroyed.
 */
#include "combat/homing_missile.h"

#include "gameplay/game_play_manager.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/slider.h"

namespace patrol {

namespace {

constexpr float kSelfTargetedLifetime = 10; // s
constexpr float kExplosionLifetime = 3;     // s
constexpr float kAfterBlast = 5;            // s from a blast to the missile's removal

} // namespace

void HomingMissile::Describe(TypeBuilder<HomingMissile>& t)
{
    t.Base<Behaviour>()
        .Field<&HomingMissile::missileVelocity>("missileVelocity")
        .Field<&HomingMissile::turn>("turn")
        .Field<&HomingMissile::homingMissile>("homingMissile")
        .Field<&HomingMissile::missileMod>("missileMod")
        .Field<&HomingMissile::SmokePrefab>("SmokePrefab")
        .Field<&HomingMissile::missileClip>("missileClip")
        .Field<&HomingMissile::explosion>("explosion")
        .Field<&HomingMissile::target>("target")
        .Field<&HomingMissile::gpm>("gpm")
        .Op<&HomingMissile::Fire>("Fire");
}

void HomingMissile::FixedUpdate()
{
    if (!target) {
        gpm = FindObjectOfType<GamePlayManager>();
        target = gpm->player->transform();
        TurnTowardsTarget();
        // Scheduled here alone: later steps find the target set and skip this branch, and a
        // missile given its target beforehand gets no such time limit.
        Destroy(gameObject(), kSelfTargetedLifetime);
        return;
    }
    homingMissile->SetVelocity(transform()->forward() * missileVelocity);
    TurnTowardsTarget();
}

void HomingMissile::TurnTowardsTarget()
{
    const Quaternion towards = Quaternion::LookRotation(target->position() - transform()->position());
    // RotateTowards stops at the wanted rotation instead of overshooting: with turn at 20, a
    // target 90 degrees off takes four steps of 20 and a last one of 10.
    homingMissile->MoveRotation(Quaternion::RotateTowards(transform()->rotation(), towards, turn));
}

void HomingMissile::OnCollisionEnter(Collision& collision)
{
    // The tag is passed by value, so the coroutine keeps its own string after this callback and
    // its collision are over.
    StartCoroutine(Impact(collision.gameObject->tag));
}

Routine HomingMissile::Impact(std::string tag)
{
    if (tag != "Player" && tag != "Finish") co_return;
    if (tag == "Player") {
        // A target set in the scene leaves the manager to be found here.
        if (!gpm) gpm = FindObjectOfType<GamePlayManager>();
        gpm->healthBar->SetValue(gpm->healthBar->value() - kPlayerDamage);
    }
    SmokePrefab->emissionRate = 0;
    if (missileMod) Destroy(missileMod.get());
    if (explosion) {
        // Detached because the missile keeps moving after the blast and would carry a child along;
        // the explosion stays where it burst.
        explosion->transform()->SetParent(nullptr);
        explosion->SetActive(true);
        if (AudioSource* sound = explosion->GetComponentInChildren<AudioSource>(true)) {
            sound->enabled = true;
            sound->Play();
        }
        Destroy(explosion.get(), kExplosionLifetime);
    }
    co_await WaitSeconds(kAfterBlast);
    Destroy(gameObject());
}

void HomingMissile::Fire()
{
    AudioSource::PlayClipAtPoint(missileClip, transform()->position());
}

} // namespace patrol
