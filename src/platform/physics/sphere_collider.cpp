/*
 * Builds a Bullet sphere from the radius and scale, and answers closest-point queries with a
 * world-space sphere of its own.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace patrol {
namespace {

// Absolute values make a mirrored scale count by its size: (-3, 1, 2) gives 3.
float LargestAxis(Vec3 s)
{
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

} // namespace

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t)
{
    t.Base<Collider>().Field<&SphereCollider::radius>("radius");
}

btCollisionShape* SphereCollider::MakeShape(Vec3 scale) const
{
    return new btSphereShape(std::max(SafeSize(radius, "radius") * LargestAxis(scale), kSafeSize * 0.5f));
}

float SphereCollider::worldRadius() const
{
    return std::max(radius, 0.0f) * LargestAxis(transform()->lossyScale());
}

Vec3 SphereCollider::ClosestPoint(Vec3 worldPoint) const
{
    const Vec3 c = worldCenter();
    const float r = worldRadius();
    const Vec3 d = worldPoint - c;
    // Points inside come back unchanged; this also catches a zero `d`, which has no direction to
    // normalize.
    if (d.sqrMagnitude() <= r * r) return worldPoint;
    return c + d.normalized() * r;
}

} // namespace patrol
