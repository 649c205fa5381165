#include "combat/grenade_thrower.h"

#include "combat/grenade.h"
#include "gameplay/game_play_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/character/weapon_impact.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <optional>

namespace patrol {

namespace {

constexpr float kLandingLead = 0.1f;    // s the grenade lies before it goes off
constexpr float kShortestFlight = 0.5f; // s, for grenades on a very short fuse
const Vec3 kHand{0.3f, 1.6f, 0.5f};     // in the player's own frame
constexpr float kSightReach = 100;      // m along the view: as far as the crosshair reads
constexpr float kDropHeight = 20;       // m above and below the farthest spot the ground is looked for

// The first point along the ray that is not on the player or his horse.
std::optional<Vec3> FirstMet(Vec3 from, Vec3 direction, float reach, const Transform* own)
{
    for (const RaycastHit& hit : Physics::RaycastAll(from, direction, reach))
        if (!WeaponImpact::IsOwn(*hit.collider, own)) return hit.point;
    return std::nullopt;
}

} // namespace

void GrenadeThrower::Describe(TypeBuilder<GrenadeThrower>& t)
{
    t.Base<Behaviour>()
        .Field<&GrenadeThrower::gpm>("gpm")
        .Field<&GrenadeThrower::aimCamera>("aimCamera")
        .Field<&GrenadeThrower::grenade>("grenade")
        .Field<&GrenadeThrower::maxRange>("maxRange")
        .Field<&GrenadeThrower::reload>("reload")
        .Field<&GrenadeThrower::throwClip>("throwClip")
        .Field<&GrenadeThrower::throwParameter>("throwParameter")
        .State<&GrenadeThrower::nextThrow>("nextThrow")
        .Op<&GrenadeThrower::Throw>("Throw");
}

bool GrenadeThrower::Throw()
{
    if (Time::time() < nextThrow) return false;
    Transform& thrower = *gpm->player->transform();
    const Transform& view = *aimCamera;
    // The player's own colliders, and his horse's while he rides, are not aimed at.
    const Transform* own = thrower.root();
    const Vec3 hand = thrower.TransformPoint(kHand);
    std::optional<Vec3> mark = FirstMet(view.position(), view.forward(), kSightReach, own);
    // The crosshair on something beyond the throw, or on the sky: the
    // grenade goes as far as it can that way and comes down on the ground.
    Vec3 across = (mark ? *mark : view.position() + view.forward() * kSightReach) - hand;
    across.y = 0;
    if (!mark || across.magnitude() > maxRange) {
        Vec3 heading = across.normalized();
        if (heading.sqrMagnitude() == 0) heading = thrower.forward();
        const Vec3 farthest = hand + heading * maxRange;
        mark = FirstMet(farthest + Vec3::up() * kDropHeight, Vec3::down(), kDropHeight * 2, own);
        if (!mark) mark = Vec3(farthest.x, thrower.position().y, farthest.z);
    }

    if (Animator* arm = thrower.gameObject()->GetComponent<Animator>();
        arm != nullptr && arm->HasParameter(throwParameter))
        arm->SetTrigger(throwParameter);
    GameObject* thrown = Instantiate(grenade, hand, view.rotation());
    AudioSource::PlayClipAtPoint(throwClip, hand);
    const Grenade* fuse = thrown->GetComponent<Grenade>();
    const float flight = std::max(kShortestFlight, (fuse ? fuse->delayTime : 0) - kLandingLead);
    // The velocity that carries it from the hand to the mark in `flight` seconds.
    Vec3 velocity = (*mark - hand) / flight;
    velocity.y += 0.5f * Physics::kGravity * flight;
    Ref<Rigidbody>(thrown->GetComponent<Rigidbody>())->SetVelocity(velocity);
    nextThrow = Time::time() + reload;
    return true;
}

} // namespace patrol
