#include "gameplay/men_stand_up.h"

#include "platform/core/quaternion.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

#include <vector>

namespace patrol {
namespace {

// Where a released man's body would stand: a ball round his middle.
constexpr float kBodyHeight = 1.0f;
constexpr float kBodyRadius = 0.6f;
// How far above and below his feet the ground under him is looked for.
constexpr float kGroundAbove = 1.0f;
constexpr float kGroundBelow = 1.5f;

bool Within(const Collider& c, const Transform* root)
{
    return root != nullptr && c.transform()->IsChildOf(*root);
}

// Something other than the group and the vehicle it leaves (the horse, the
// player, a prop) stands where a man's feet at `feet` would put his body.
bool Taken(Vec3 feet, const Transform& group, const Transform* vehicle)
{
    for (const Collider* c : Physics::OverlapSphere(feet + Vec3::up() * kBodyHeight, kBodyRadius))
        if (!Within(*c, &group) && !Within(*c, vehicle)) return true;
    return false;
}

} // namespace

void StandUpClear(Transform& group, const Transform* vehicle)
{
    const Vec3 f = group.forward();
    const Vec3 heading = Vec3(f.x, 0.0f, f.z).normalized();
    group.SetRotation(Quaternion::LookRotation(heading.sqrMagnitude() > 0.0f ? heading : Vec3::forward()));
    for (Transform* man : std::vector<Transform*>(group.children())) {
        const Vec3 place = man->localPosition();
        const Vec3 across(-place.x, place.y, place.z);
        if (Taken(group.TransformPoint(place), group, vehicle) &&
            !Taken(group.TransformPoint(across), group, vehicle))
            man->SetLocalPosition(across);
        man->SetLocalRotation(Quaternion::Euler(0.0f, man->localEulerAngles().y, 0.0f));
        const Vec3 feet = man->position();
        for (const RaycastHit& hit : Physics::RaycastAll(feet + Vec3::up() * kGroundAbove, Vec3::down(),
                                                         kGroundAbove + kGroundBelow)) {
            if (Within(*hit.collider, &group) || Within(*hit.collider, vehicle)) continue;
            man->SetPosition({feet.x, hit.point.y, feet.z});
            break;
        }
    }
}

} // namespace patrol
