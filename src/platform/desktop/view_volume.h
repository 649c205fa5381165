#pragma once
// The space a view-projection matrix sees (its six clip planes, depth in
// -1..1), for leaving out of a frame what lies wholly outside it: the
// camera's view for the picture, the sun's box for the shadow map.
#include "platform/render/matrix4x4.h"

#include <array>

namespace patrol {

class ViewVolume {
public:
    ViewVolume() = default; // sees everything
    explicit ViewVolume(const Matrix4x4& viewProjection);

    // Whether some of the sphere may be seen (world units). A sphere wholly
    // outside one plane is out; one near a corner outside two planes at
    // once may still be counted in, which costs a draw, never a missing one.
    bool Touches(Vec3 centre, float radius) const;

private:
    struct Plane {
        Vec3 normal; // unit, pointing inside
        float offset = 0;
    };
    std::array<Plane, 6> planes_{};
    bool everything_ = true;
};

} // namespace patrol
