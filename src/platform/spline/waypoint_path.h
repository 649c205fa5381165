#pragma once
// An editor-made route for spline movers: either the listed points (in this
// object's local space, so moving the path object moves the route) or, when
// the list is empty, the positions of this object's children in order.
#include "platform/core/behaviour.h"
#include "platform/core/vec3.h"

#include <vector>

namespace patrol {

class WaypointPath final : public Behaviour {
public:
    std::vector<Vec3> points; // local to this object; empty: use the children
    bool curved = true;       // a smooth curve through the points, else straight lines

    // The route's points in world space, as they stand now.
    std::vector<Vec3> WorldPoints() const;

    static void Describe(TypeBuilder<WaypointPath>& t);
};

} // namespace patrol
