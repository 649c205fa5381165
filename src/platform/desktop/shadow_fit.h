#pragma once
// Where the sun's shadow map lies: an orthographic box looking along the
// sun's direction that holds the near part of the camera's view (where a
// shadow is big enough to read), plus whatever stands up to `casterReach`
// further towards the sun, so that a tall thing just outside the view still
// casts into it.
//
// The box is fitted to a sphere around that part of the view, whose size
// depends only on the camera's lens, not on where it looks: turning the
// camera never resizes the map's texels. Its centre moves in whole texels
// of the map, so a standing shadow's edge does not crawl while the camera
// follows the rider.
#include "platform/render/matrix4x4.h"

namespace patrol {

struct ViewSphere {
    Vec3 centre;
    float radius = 0; // world units
};

// The smallest sphere centred on the view's axis holding the view from
// `nearDistance` to `farDistance` ahead of `eye` (world units along
// `forward`, a unit vector). `spread` is how far the view's corners lie
// from its axis per unit of distance ahead (tan(fov/2) × √(1 + aspect²));
// for an orthographic view, pass 0 and its corners' fixed distance from the
// axis as `orthographicReach`.
ViewSphere ViewSliceSphere(Vec3 eye, Vec3 forward, float spread, float nearDistance, float farDistance,
                           float orthographicReach = 0);

// World space to the shadow map's clip space (x, y and depth in -1..1) for
// a map of `mapSize` × `mapSize` texels, the sun shining along
// `sunDirection` (a unit vector).
Matrix4x4 FitSunShadow(const ViewSphere& view, Vec3 sunDirection, int mapSize, float casterReach);

} // namespace patrol
