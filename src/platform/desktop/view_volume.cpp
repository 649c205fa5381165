#include "platform/desktop/view_volume.h"

#include <cmath>

namespace patrol {

ViewVolume::ViewVolume(const Matrix4x4& m) : everything_(false)
{
    // A point is inside where -w <= x, y, z <= w: each plane is the last row
    // plus or minus one of the others.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            Vec3 n{m.at(3, 0) + sign * m.at(axis, 0), m.at(3, 1) + sign * m.at(axis, 1),
                   m.at(3, 2) + sign * m.at(axis, 2)};
            float d = m.at(3, 3) + sign * m.at(axis, 3);
            const float length = n.magnitude();
            if (length > 0) n = n * (1 / length), d /= length;
            planes_[static_cast<std::size_t>(axis * 2 + side)] = {n, d};
        }
}

bool ViewVolume::Touches(Vec3 centre, float radius) const
{
    if (everything_) return true;
    for (const Plane& p : planes_)
        if (Vec3::Dot(p.normal, centre) + p.offset < -radius) return false;
    return true;
}

} // namespace patrol
