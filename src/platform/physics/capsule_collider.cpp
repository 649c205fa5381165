/*
 * Shape building and closest-point queries share one description of the capsule: a radius, a half
 * segment between the end-sphere centres and a world axis. MakeShape feeds it checked sizes and
 * the scale it is given, while ClosestPoint raises negative sizes to zero and reads the
 * transform's current scale. Both fall back to the y axis when `direction` is out of range.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <fmt/format.h>

namespace patrol {
namespace {

float AxisValue(Vec3 v, int i)
{
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vec3 UnitAxis(int i)
{
    return i == 0 ? Vec3::right() : (i == 1 ? Vec3::up() : Vec3::forward());
}

} // namespace

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t)
{
    t.Base<Collider>()
        .Field<&CapsuleCollider::radius>("radius")
        .Field<&CapsuleCollider::height>("height")
        .Field<&CapsuleCollider::direction>("direction");
}

int CapsuleCollider::axisIndex() const
{
    return direction >= 0 && direction <= 2 ? direction : 1;
}

CapsuleCollider::Extent CapsuleCollider::extent(Vec3 scale, float radiusValue, float heightValue) const
{
    const int axis = axisIndex();
    const float along = std::abs(AxisValue(scale, axis));
    // The other two axes are found by wrapping around: for axis 2 they are 3 % 3 = 0 and 4 % 3 =
    // 1. The larger scale wins, because a capsule's cross-section has to stay round.
    const float across =
        std::max(std::abs(AxisValue(scale, (axis + 1) % 3)), std::abs(AxisValue(scale, (axis + 2) % 3)));
    const float r = radiusValue * across;
    // Height 2 and radius 0.5 at scale 1 give 2 * 0.5 - 0.5 = 0.5. A height below twice the radius
    // is held at 0, which leaves a sphere.
    return {r, std::max(heightValue * along * 0.5f - r, 0.0f), transform()->rotation() * UnitAxis(axis)};
}

btCollisionShape* CapsuleCollider::MakeShape(Vec3 scale) const
{
    if (axisIndex() != direction)
        Log::Write(fmt::format("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using 1",
                               gameObject()->path(), direction));
    const Extent e = extent(scale, SafeSize(radius, "radius"), SafeSize(height, "height"));
    const float r = std::max(e.radius, kSafeSize * 0.5f);
    // Bullet's capsule height is the distance between the centres of its end spheres.
    const float segment = 2 * e.halfSegment;
    if (axisIndex() == 0) return new btCapsuleShapeX(r, segment);
    if (axisIndex() == 2) return new btCapsuleShapeZ(r, segment);
    return new btCapsuleShape(r, segment);
}

Vec3 CapsuleCollider::ClosestPoint(Vec3 worldPoint) const
{
    const Extent e = extent(transform()->lossyScale(), std::max(radius, 0.0f), std::max(height, 0.0f));
    const Vec3 c = worldCenter();
    // The capsule is every point within the radius of its segment, so the nearest segment point
    // reduces the rest to a sphere test.
    const float along = Mathf::Clamp(Vec3::Dot(worldPoint - c, e.axis), -e.halfSegment, e.halfSegment);
    const Vec3 onSegment = c + e.axis * along;
    const Vec3 d = worldPoint - onSegment;
    if (d.sqrMagnitude() <= e.radius * e.radius) return worldPoint;
    return onSegment + d.normalized() * e.radius;
}

} // namespace patrol
