/*
 * Computes a route's world-space points afresh on each call, from the listed points or else from
 * the direct children. A list with even one point hides the children.
 */
#include "platform/spline/waypoint_path.h"

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace patrol {

std::vector<Vec3> WaypointPath::WorldPoints() const
{
    std::vector<Vec3> out;
    const Transform& self = *transform();
    if (!points.empty()) {
        out.reserve(points.size());
        for (Vec3 p : points) out.push_back(self.TransformPoint(p));
        return out;
    }
    // Child positions are used as they come, without TransformPoint; no children gives an empty
    // route.
    out.reserve(self.children().size());
    for (const Transform* child : self.children()) out.push_back(child->position());
    return out;
}

void WaypointPath::Describe(TypeBuilder<WaypointPath>& t)
{
    t.Base<Behaviour>().Field<&WaypointPath::points>("points").Field<&WaypointPath::curved>("curved");
}

} // namespace patrol
