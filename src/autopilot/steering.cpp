/*
 * Stateless trigonometry for steering: headings and tilts are passed around in degrees and turned
 * into radians only where a sine or cosine is taken.
 */
#include "autopilot/steering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace patrol {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

} // namespace

float HeadingOf(Vec3 direction)
{
    return std::atan2(direction.x, direction.z) * kDegrees;
}

float TurnBetween(float fromDegrees, float toDegrees)
{
    // The remainder keeps the sign of the difference and stays within one turn, so one correction
    // is enough: from 350 to 10 it is -340, which becomes 20.
    float d = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float TiltTo(Vec3 eye, Vec3 point)
{
    const Vec3 d = point - eye;
    const float n = d.magnitude();
    // With the eye on the point there is no direction, so the view stays level instead of dividing
    // by zero.
    if (n <= 0.0f) return 0.0f;
    return std::asin(std::clamp(-d.y / n, -1.0f, 1.0f)) * kDegrees;
}

Stick StickFor(float cameraHeading, float wanted, float push)
{
    const float a = TurnBetween(cameraHeading, wanted) / kDegrees;
    return {std::sin(a) * push, std::cos(a) * push};
}

float SteerFor(float heading, float wanted, float fullAt)
{
    // With a `fullAt` of 20, a turn of 10 degrees gives 0.5.
    return std::clamp(TurnBetween(heading, wanted) / fullAt, -1.0f, 1.0f);
}

Vec3 BesidePoint(Vec3 vehicle, float vehicleHeading, float side, float ahead)
{
    const float a = vehicleHeading / kDegrees;
    const Vec3 forward(std::sin(a), 0.0f, std::cos(a));
    const Vec3 right(forward.z, 0.0f, -forward.x);
    return vehicle + right * side + forward * ahead;
}

} // namespace patrol
