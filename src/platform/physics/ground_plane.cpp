/*
 * Gives Bullet an upward-facing plane through the shape's own origin and answers closest-point
 * queries.
 */
#include "platform/physics/ground_plane.h"

#include "platform/core/type_registry.h"

#include <btBulletDynamicsCommon.h>

namespace patrol {

void GroundPlane::Describe(TypeBuilder<GroundPlane>& t)
{
    t.Base<Collider>();
}

btCollisionShape* GroundPlane::MakeShape(Vec3) const
{
    return new btStaticPlaneShape(btVector3(0, 1, 0), 0);
}

Vec3 GroundPlane::ClosestPoint(Vec3 worldPoint) const
{
    const float y = worldCenter().y;
    // At height 2, (5, 7, 1) gives (5, 2, 1), while (5, -3, 1) comes back unchanged.
    return worldPoint.y <= y ? worldPoint : Vec3{worldPoint.x, y, worldPoint.z};
}

} // namespace patrol
