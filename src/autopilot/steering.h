#pragma once
// The geometry a player does by eye: which way to turn to face a point, how
// far to push the stick for a direction seen through the camera, and how far
// to swipe so the view's centre line runs through a target.
#include "platform/core/vec3.h"

namespace patrol {

// Heading of a direction on the ground, in degrees about up; 0 looks along +z.
float HeadingOf(Vec3 direction);
// The turn from one heading to another, in (-180, 180].
float TurnBetween(float fromDegrees, float toDegrees);
// How far a view tilts down (positive) to look from `eye` at `point`.
float TiltTo(Vec3 eye, Vec3 point);

// The stick (Horizontal, Vertical) that walks along world heading `wanted`
// when the camera looks along heading `camera` (forward is the camera's).
struct Stick {
    float horizontal = 0;
    float vertical = 0;
};
Stick StickFor(float cameraHeading, float wanted, float push = 1.0f);

// The Horizontal axis that turns a mount from its heading toward `wanted`:
// full deflection beyond `fullAt` degrees, proportional inside it.
float SteerFor(float heading, float wanted, float fullAt = 20.0f);

// The point beside a vehicle where the horse keeps pace with it: `side`
// units to its right (negative: left) and `ahead` units forward.
Vec3 BesidePoint(Vec3 vehicle, float vehicleHeading, float side, float ahead);

} // namespace patrol
