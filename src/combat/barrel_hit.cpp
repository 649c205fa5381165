#include "combat/barrel_hit.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collision.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/rigidbody.h"
#include "state/game_constants.h"

#include <string>

namespace patrol {

namespace {

const Vec3 kBarrelKick{100, 0, 100}; // N·s, world axes
const Vec3 kLooseKick{20, 4, 20};    // N·s, world axes
constexpr float kRamInterval = 3;    // s a counted ram shuts out the next
constexpr int kRamsToBreak = 3;      // counted rams that doom a car or container
constexpr float kFlight = 3;         // s from a ram to the fall (barrel) or the fire (car)
constexpr float kBarrelFall = 4;     // s from a barrel's fall to its end
constexpr float kCarBurn = 3;        // s from a car's fire to its end
constexpr float kWreckMass = 30;     // kg, so the wreck drops

void LogHit()
{
    Log::Write("hit" + std::to_string(GameConstants::hitCount));
}

} // namespace

void barrelHit::Describe(TypeBuilder<barrelHit>& t)
{
    t.Base<Behaviour>()
        .Field<&barrelHit::barrelBoom>("barrelBoom")
        .Field<&barrelHit::carBoom>("carBoom")
        .Field<&barrelHit::explode>("explode")
        .Field<&barrelHit::attackCheck>("attackCheck")
        .State<&barrelHit::oneTimeCheck>("oneTimeCheck")
        .State<&barrelHit::totalCount>("totalCount")
        .Op<&barrelHit::barrelDestroying>("barrelDestroying")
        .Op<&barrelHit::carDestroying>("carDestroying")
        .Op<&barrelHit::destroyed>("destroyed")
        .Op<&barrelHit::resumeAttack>("resumeAttack");
}

void barrelHit::OnCollisionEnter(Collision& collision)
{
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag("Player")) return;
    auto* body = GetComponent<Rigidbody>();
    if (CompareTag("barrel")) {
        body->useGravity = false;
        body->AddForce(kBarrelKick, ForceMode::Impulse);
        if (oneTimeCheck) return;
        ++GameConstants::hitCount;
        oneTimeCheck = true;
        Invoke(&barrelHit::barrelDestroying, kFlight);
        LogHit();
    } else if (CompareTag("car") || CompareTag("container")) {
        CountRam();
    } else if (CompareTag("environment")) {
        body->AddForce(kLooseKick, ForceMode::Impulse);
    }
}

void barrelHit::CountRam()
{
    if (attackCheck) return;
    if (++totalCount == kRamsToBreak) {
        ++GameConstants::hitCount;
        GetComponent<Rigidbody>()->useGravity = false;
        gameObject()->tag = "Untagged"; // a wreck no longer counts
        Invoke(&barrelHit::carDestroying, kFlight);
    }
    LogHit();
    Invoke(&barrelHit::resumeAttack, kRamInterval);
    attackCheck = true;
}

void barrelHit::resumeAttack()
{
    attackCheck = false;
}

void barrelHit::barrelDestroying()
{
    auto* body = GetComponent<Rigidbody>();
    body->useGravity = true;
    body->mass = kWreckMass;
    barrelBoom->SetActive(true);
    Invoke(&barrelHit::destroyed, kBarrelFall);
}

void barrelHit::carDestroying()
{
    auto* body = GetComponent<Rigidbody>();
    body->useGravity = true;
    body->mass = kWreckMass;
    carBoom->SetActive(true);
    Invoke(&barrelHit::destroyed, kCarBurn);
}

void barrelHit::destroyed()
{
    explode->Play();
    gameObject()->SetActive(false);
}

} // namespace patrol
