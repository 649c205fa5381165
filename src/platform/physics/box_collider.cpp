/*
 * Builds the Bullet box from checked sizes with the scale baked into its half extents.
 * Closest-point queries do not use that shape: they clamp the point in the object's local space,
 * working from the raw `size` and `center` fields.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace patrol {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t)
{
    t.Base<Collider>().Field<&BoxCollider::size>("size");
}

btCollisionShape* BoxCollider::MakeShape(Vec3 scale) const
{
    const Vec3 safe{SafeSize(size.x, "size.x"), SafeSize(size.y, "size.y"), SafeSize(size.z, "size.z")};
    // A zero scale flattens the box; keep it a thin box rather than nothing.
    auto half = [](float s, float k) { return std::max(s * k, kSafeSize) * 0.5f; };
    // btBoxShape takes half extents, so a size of 2 at scale 3 is passed as 3.
    return new btBoxShape(btVector3(half(safe.x, scale.x), half(safe.y, scale.y), half(safe.z, scale.z)));
}

Vec3 BoxCollider::ClosestPoint(Vec3 worldPoint) const
{
    const Transform& t = *transform();
    const Vec3 local = t.InverseTransformPoint(worldPoint) - center;
    const Vec3 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, std::abs(size.z) * 0.5f};
    const Vec3 clamped{Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                       Mathf::Clamp(local.z, -half.z, half.z)};
    // Clamping changed nothing, so the point is inside; returning the input avoids the rounding of
    // a trip through local space.
    if (clamped == local) return worldPoint;
    return t.TransformPoint(clamped + center);
}

} // namespace patrol
