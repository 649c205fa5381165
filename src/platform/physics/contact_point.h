#pragma once
// One point where two colliders touch, as the receiving side sees it.
#include "platform/core/vec3.h"

namespace patrol {

struct ContactPoint {
    Vec3 point;           // world position, halfway between the two surfaces
    Vec3 normal;          // unit, from the other collider towards this one
    float separation = 0; // m; negative while the shapes overlap
};

} // namespace patrol
