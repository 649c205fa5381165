/*
 * Runs a swing as a time window and turns physics contacts inside it into blows. Update opens the
 * window through Attack and closes it through EndAttack, while the four contact callbacks all lead
 * to Strike, which checks the window, the owner and the `struck` list before it delivers anything.
 * That list is what holds a swing to one blow per object, so it is emptied whenever a swing starts
 * or ends.
 */
#include "platform/character/melee_weapon.h"

#include "platform/anim/animator.h"
#include "platform/app/input.h"
#include "platform/audio/audio_source.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/weapon_impact.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

#include <algorithm>

namespace patrol {

void MeleeWeapon::Awake()
{
    holder = gameObject()->GetComponentInParent<ThirdPersonController>();
    animator = gameObject()->GetComponentInParent<Animator>();
}

void MeleeWeapon::Update()
{
    // Comes before the CanAct check so that a running swing still ends when its holder can no
    // longer act, and before the button so that a new one can start in the same frame.
    if (attacking && Time::time() >= attackEnds) EndAttack();
    if (holder && !holder->CanAct()) return;
    if (Input::GetButtonDown(attackButton)) Attack();
}

void MeleeWeapon::Attack()
{
    if (attacking) return;
    attacking = true;
    attackEnds = Time::time() + attackDuration;
    struck.clear();
    if (animator) animator->SetBool(attackParameter, true);
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
}

void MeleeWeapon::EndAttack()
{
    attacking = false;
    struck.clear();
    if (animator) animator->SetBool(attackParameter, false);
}

void MeleeWeapon::OnDisable()
{
    // Update cannot close the window while disabled, so the swing ends here and the animator's
    // bool is cleared with it.
    if (attacking) EndAttack();
}

void MeleeWeapon::OnTriggerEnter(Collider& other)
{
    Strike(other);
}
// Stay counts as well as enter, because the stick may already be touching something when the swing
// starts.
void MeleeWeapon::OnTriggerStay(Collider& other)
{
    Strike(other);
}
void MeleeWeapon::OnCollisionEnter(Collision& collision)
{
    Strike(*collision.collider);
}
void MeleeWeapon::OnCollisionStay(Collision& collision)
{
    Strike(*collision.collider);
}

void MeleeWeapon::Strike(Collider& other)
{
    // The time is checked as well as the flag: a contact can arrive after attackEnds but before
    // Update has cleared `attacking`.
    if (!attacking || Time::time() >= attackEnds) return;
    const Transform* owner = holder ? holder->transform() : transform();
    if (WeaponImpact::IsOwn(other, owner)) return;
    GameObject* target = other.gameObject();
    // Compares objects, not colliders, so an object with several colliders is struck once per
    // swing.
    if (std::any_of(struck.begin(), struck.end(), [&](const Ref<GameObject>& g) { return g == target; }))
        return;
    struck.push_back(target);
    ++hitCount;
    if (AudioSource* sound = GetComponent<AudioSource>(); sound != nullptr && !hitClip.empty())
        sound->PlayOneShot(hitClip);

    const Ref<GameObject> handle = target;
    Damage blow = damage;
    blow.sender = owner->gameObject();
    const Vec3 point = other.ClosestPoint(transform()->position());
    // Flattened to keep the push level: an offset of (3, 2, 4) becomes (3, 0, 4), of length 5, and
    // with impactForce 100 the push is (60, 0, 80).
    Vec3 away = other.transform()->position() - owner->position();
    away.y = 0.0f;
    WeaponImpact::Apply(other, blow, away.normalized() * impactForce, point);
    const auto hooks = onHit;
    // The handle is tested before each hook, since the blow or an earlier hook may have destroyed
    // the object.
    for (const auto& hook : hooks)
        if (handle) GuardedCall(this, "onHit", [&] { hook(*this, *handle); });
}

void MeleeWeapon::Describe(TypeBuilder<MeleeWeapon>& t)
{
    t.Base<Behaviour>()
        .Field<&MeleeWeapon::attackDuration>("attackDuration")
        .Field<&MeleeWeapon::hitClip>("hitClip")
        .Field<&MeleeWeapon::damage>("damage")
        .Field<&MeleeWeapon::impactForce>("impactForce")
        .Field<&MeleeWeapon::attackButton>("attackButton")
        .Field<&MeleeWeapon::attackParameter>("attackParameter")
        .State<&MeleeWeapon::attacking>("attacking")
        .State<&MeleeWeapon::hitCount>("hitCount")
        .Op<&MeleeWeapon::Attack>("Attack");
}

} // namespace patrol
