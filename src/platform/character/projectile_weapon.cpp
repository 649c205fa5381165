/*
 * Launches copies of a template bullet at a limited rate. Update calls Fire while the button is
 * held and the holder can act; Fire places a copy at the muzzle, hands it the damage, shooter,
 * ignore list and hit hooks, and then activates it. From there the hit rules run from the bullet,
 * not from this weapon.
 */
#include "platform/character/projectile_weapon.h"

#include "platform/app/input.h"
#include "platform/audio/audio_source.h"
#include "platform/character/shooter_projectile.h"
#include "platform/character/third_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace patrol {

void ProjectileWeapon::Awake()
{
    holder = gameObject()->GetComponentInParent<ThirdPersonController>();
}

void ProjectileWeapon::Update()
{
    if (holder && !holder->CanAct()) return;
    if (Input::GetButton(fireButton)) Fire();
}

bool ProjectileWeapon::Fire()
{
    // The limit sits here and not in Update, so direct calls to Fire are held to the same rate.
    if (Time::time() < nextFire) return false;
    nextFire = Time::time() + fireRate;
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();

    const Transform& start = muzzle ? *muzzle : *transform();
    // Only the direction comes from the camera; the bullet still starts at the muzzle.
    const Vec3 direction = aimCamera ? aimCamera->forward() : start.forward();
    // Bullets fly free in the scene, not along with the gun that fired them.
    GameObject* copy =
        Instantiate(*projectile->gameObject(), start.position(), Quaternion::LookRotation(direction));
    // The template must carry a ShooterProjectile on the very object that is copied, as the result
    // is used without a test.
    auto* bullet = copy->GetComponent<ShooterProjectile>();
    bullet->damage = damage;
    bullet->shooter = holder ? holder->gameObject() : gameObject();
    bullet->ignoreList = ignoreList;
    bullet->onHit = onHit;
    // Activated last, so that a copy of an inactive template has its damage, shooter and hooks in
    // place before it comes to life.
    copy->SetActive(true);
    ++shotsFired;
    return true;
}

void ProjectileWeapon::Describe(TypeBuilder<ProjectileWeapon>& t)
{
    t.Base<Behaviour>()
        .Field<&ProjectileWeapon::projectile>("projectile")
        .Field<&ProjectileWeapon::muzzle>("muzzle")
        .Field<&ProjectileWeapon::aimCamera>("aimCamera")
        .Field<&ProjectileWeapon::fireRate>("fireRate")
        .Field<&ProjectileWeapon::damage>("damage")
        .Field<&ProjectileWeapon::fireButton>("fireButton")
        .Field<&ProjectileWeapon::ignoreList>("ignoreList")
        .State<&ProjectileWeapon::shotsFired>("shotsFired")
        .Op<&ProjectileWeapon::Fire>("Fire");
}

} // namespace patrol
