/*
 * Fires instant shots along a view while the button is held. Update settles whether the gun is
 * held up and calls Fire, which is limited by nextFire, finds the first foreign collider on the
 * ray, starts the ShowShot routine and then delivers the blow and runs the hooks. Fire can also be
 * called by itself, and then it checks neither the button nor the holder.
 */
#include "platform/character/hitscan_weapon.h"

#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/app/input.h"
#include "platform/audio/audio_source.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/weapon_impact.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace patrol {

void HitscanWeapon::Awake()
{
    holder = gameObject()->GetComponentInParent<ThirdPersonController>();
    animator = gameObject()->GetComponentInParent<Animator>();
}

void HitscanWeapon::Update()
{
    // A weapon without a holder may always fire. When the holder cannot act, `held` is false even
    // with the button down, so the aim is lowered as well.
    const bool held = !(holder && !holder->CanAct()) && Input::GetButton(fireButton);
    SetAiming(held);
    if (held) Fire();
}

void HitscanWeapon::OnDisable()
{
    // Update no longer runs on a disabled weapon, so without this the animator would keep its aim
    // bool set.
    SetAiming(false);
}

void HitscanWeapon::SetAiming(bool value)
{
    if (value == aiming) return;
    aiming = value;
    if (animator && animator->HasParameter(aimParameter)) animator->SetBool(aimParameter, value);
}

bool HitscanWeapon::Fire()
{
    if (Time::time() < nextFire) return false;
    // Counted from this shot, not from when it was due, so the gap is never shorter than fireRate:
    // with 0.25 s and frames 0.1 s apart, shots leave at 0, 0.3 and 0.6.
    nextFire = Time::time() + fireRate;
    ++shotsFired;
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
    if (animator && animator->HasParameter(fireParameter)) animator->SetTrigger(fireParameter);

    const Transform& view = aimCamera ? *aimCamera : *transform();
    const Vec3 origin = view.position();
    const Vec3 direction = view.forward();
    const Transform* owner = holder ? holder->transform() : transform();
    const RaycastHit* struck = nullptr;
    const std::vector<RaycastHit> hits = Physics::RaycastAll(origin, direction, range);
    // Taking the first foreign hit as the one struck relies on RaycastAll listing the nearest
    // first. `struck` points into `hits`, so that vector must stay unchanged for the rest of the
    // call.
    for (const RaycastHit& hit : hits)
        if (!WeaponImpact::IsOwn(*hit.collider, owner)) {
            struck = &hit;
            break;
        }
    // The tracer leaves from the muzzle, where the flash is, when there is one.
    const Vec3 muzzle = muzzleFlash ? muzzleFlash->transform()->position() : transform()->position();
    // A miss still draws the tracer, out to the full range.
    if (tracer || muzzleFlash)
        StartCoroutine(ShowShot(muzzle, struck ? struck->point : origin + direction * range));
    if (struck == nullptr) return true;

    // Handles and copies: the hit may destroy what it struck, and a hook may add hooks.
    const Ref<Transform> target = struck->transform;
    // The sender goes into a copy, which leaves the configured `damage` as it was set.
    Damage blow = damage;
    blow.sender = owner->gameObject();
    WeaponImpact::Apply(*struck->collider, blow, direction * impactForce, struck->point);
    const auto hooks = onHit;
    // The target is tested again before each hook, as an earlier one may have destroyed it.
    for (const auto& hook : hooks)
        if (target) GuardedCall(this, "onHit", [&] { hook(*this, *target); });
    return true;
}

// The points are taken by value because the routine lives on after Fire has returned. Both
// references are tested again after the wait, since their objects may be gone by then.
Routine HitscanWeapon::ShowShot(Vec3 from, Vec3 to)
{
    if (tracer) {
        tracer->positions = {from, to};
        tracer->enabled = true;
    }
    if (muzzleFlash) muzzleFlash->SetActive(true);
    co_await WaitSeconds(tracerTime);
    if (tracer) tracer->enabled = false;
    if (muzzleFlash) muzzleFlash->SetActive(false);
}

void HitscanWeapon::Describe(TypeBuilder<HitscanWeapon>& t)
{
    t.Base<Behaviour>()
        .Field<&HitscanWeapon::aimCamera>("aimCamera")
        .Field<&HitscanWeapon::range>("range")
        .Field<&HitscanWeapon::fireRate>("fireRate")
        .Field<&HitscanWeapon::damage>("damage")
        .Field<&HitscanWeapon::impactForce>("impactForce")
        .Field<&HitscanWeapon::fireButton>("fireButton")
        .Field<&HitscanWeapon::tracer>("tracer")
        .Field<&HitscanWeapon::tracerTime>("tracerTime")
        .Field<&HitscanWeapon::muzzleFlash>("muzzleFlash")
        .Field<&HitscanWeapon::aimParameter>("aimParameter")
        .Field<&HitscanWeapon::fireParameter>("fireParameter")
        .State<&HitscanWeapon::shotsFired>("shotsFired")
        .Op<&HitscanWeapon::Fire>("Fire");
}

} // namespace patrol
