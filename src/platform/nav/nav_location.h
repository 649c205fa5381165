#pragma once
// A point on a navigation mesh with the polygon it lies in.
#include "platform/core/vec3.h"

#include <cstdint>

namespace patrol {

struct NavLocation {
    Vec3 position;
    std::uint32_t polygon = 0; // 0: not on the mesh

    bool valid() const { return polygon != 0; }
};

} // namespace patrol
