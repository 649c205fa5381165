#pragma once
// An axis-aligned box in world space.
#include "platform/core/vec3.h"

namespace patrol {

struct Bounds {
    Vec3 min;
    Vec3 max;

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

} // namespace patrol
