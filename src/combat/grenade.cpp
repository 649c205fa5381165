/*
 * Start loads the fuse, and Update burns it down by frame time while applying the throw. When it
 * runs out, explode spawns the effect, pushes the bodies in range, passes enemy damage to
 * EnemyAI::Damage and destroys the grenade.
 */
#include "combat/grenade.h"

#include "combat/enemy_ai.h"
#include "platform/app/input.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/uniform_draw.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "state/game_constants.h"

#include <cmath>
#include <random>
#include <string>

namespace patrol {

namespace {

constexpr float kEffectLifetime = 2; // s
constexpr float kBodyRemoval = 3;    // s from the blast to an enemy's removal

// A rotation drawn uniformly from all rotations (Shoemake's method).
Quaternion RandomRotation()
{
    // Shared by all grenades and default-seeded, so the sequence of draws repeats from one run of
    // the program to the next.
    static std::minstd_rand generator;
    const float u1 = UniformFloat(generator, 0, 1), u2 = UniformFloat(generator, 0, 2 * Mathf::PI),
                u3 = UniformFloat(generator, 0, 2 * Mathf::PI);
    // The squares of a and b sum to 1, which gives the quaternion unit length whatever the angles:
    // u1 = 0.36 gives a = 0.8 and b = 0.6.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

} // namespace

void Grenade::Describe(TypeBuilder<Grenade>& t)
{
    t.Base<Behaviour>()
        .Field<&Grenade::delayTime>("delayTime")
        .Field<&Grenade::explosionEffect>("explosionEffect")
        .Field<&Grenade::blastRadius>("blastRadius")
        .Field<&Grenade::blastForce>("blastForce")
        .Field<&Grenade::RigidbodyForce>("RigidbodyForce")
        .Field<&Grenade::RigidbodySpin>("RigidbodySpin")
        .State<&Grenade::countdown>("countdown")
        .State<&Grenade::hasExploded>("hasExploded")
        .Op<&Grenade::explode>("explode");
}

void Grenade::Start()
{
    countdown = delayTime;
}

void Grenade::Update()
{
    countdown -= Time::deltaTime();
    if (Input::GetButton("Attack")) {
        Ref<Rigidbody> body(GetComponent<Rigidbody>());
        if (RigidbodyForce != 0) body->AddForce(transform()->forward() * RigidbodyForce, ForceMode::Impulse);
        // The random rotation's Euler angles serve as a torque vector, so both axis and strength
        // change on each held frame. A spin of 0 skips the draw.
        if (RigidbodySpin != 0) body->AddTorque(RandomRotation().eulerAngles() * RigidbodySpin);
    }
    // A long frame can carry the countdown below zero, hence <=. The latch keeps later frames from
    // exploding it again.
    if (countdown <= 0 && !hasExploded) {
        explode();
        hasExploded = true;
    }
}

void Grenade::explode()
{
    const Vec3 centre = transform()->position();
    GameObject* effect = Instantiate(explosionEffect, centre, transform()->rotation());
    Destroy(effect, kEffectLifetime);

    for (Collider* hit : Physics::OverlapSphere(centre, blastRadius)) {
        GameObject* struck = hit->gameObject();
        Rigidbody* body = struck->GetComponent<Rigidbody>();
        // The body is looked up on the collider's own object, so a collider without one there is
        // neither thrown nor hurt.
        if (body == nullptr) continue;
        // Kinematic bodies ignore forces, and EnemyAI makes a soldier kinematic while he shoots,
        // so this must come before the push.
        body->isKinematic = false;
        body->AddExplosionForce(blastForce, centre, blastRadius);
        if (!struck->CompareTag("Enemy")) continue;
        Destroy(struck, kBodyRemoval);
        // The soldier may sit on a parent of the struck object. The default 10 health is far below
        // the 100 taken here.
        if (EnemyAI* soldier = struck->GetComponentInParent<EnemyAI>()) soldier->Damage(kBlastDamage);
        // Logged after Damage, which raises the counter, so a kill made by this blast is already
        // included.
        Log::Write("EnemyDeath" + std::to_string(GameConstants::enemyDeadCount));
    }
    Destroy(gameObject());
}

} // namespace patrol
