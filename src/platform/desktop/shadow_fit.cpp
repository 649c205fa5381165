#include "platform/desktop/shadow_fit.h"

#include <algorithm>
#include <cmath>

namespace patrol {

ViewSphere ViewSliceSphere(Vec3 eye, Vec3 forward, float spread, float nearDistance, float farDistance,
                           float orthographicReach)
{
    if (spread <= 0) {
        const float half = (farDistance - nearDistance) / 2;
        return {eye + forward * (nearDistance + half),
                std::sqrt(half * half + orthographicReach * orthographicReach)};
    }
    // On the axis at distance z, the near and far corners are equally far
    // away where (z - n)² + (k n)² = (f - z)² + (k f)²; past the far plane
    // the far plane's own corners are the farthest.
    const float k2 = spread * spread;
    const float z = std::min((1 + k2) * (farDistance + nearDistance) / 2, farDistance);
    const float radius = std::sqrt((farDistance - z) * (farDistance - z) + k2 * farDistance * farDistance);
    return {eye + forward * z, radius};
}

Matrix4x4 FitSunShadow(const ViewSphere& view, Vec3 sunDirection, int mapSize, float casterReach)
{
    // A sun straight up or down has no horizontal direction to hang "up" on.
    const Vec3 up = std::abs(sunDirection.y) > 0.99f ? Vec3::forward() : Vec3::up();
    const Quaternion turn = Quaternion::LookRotation(sunDirection, up);
    const float texel = 2 * view.radius / static_cast<float>(mapSize);
    // The centre in the sun's own axes, moved to the nearest texel corner
    // across the map; along the sun it may lie anywhere.
    Vec3 local = Quaternion::Inverse(turn) * view.centre;
    local.x = std::round(local.x / texel) * texel;
    local.y = std::round(local.y / texel) * texel;
    const float back = view.radius + casterReach;
    const Vec3 eye = turn * Vec3(local.x, local.y, local.z - back);
    const Matrix4x4 sunView = Matrix4x4::TRS(eye, turn, Vec3::one()).inverse();
    return Matrix4x4::Orthographic(view.radius, 1, 0, back + view.radius) * sunView;
}

} // namespace patrol
