/*
 * The vector operations that need a square root, an arc cosine or a tolerance, each with its own
 * answer for lengths at or near zero.
 */
#include "platform/core/vec3.h"

#include "platform/core/mathf.h"

#include <algorithm>
#include <cmath>

namespace patrol {

float Vec3::magnitude() const
{
    return std::sqrt(sqrMagnitude());
}

Vec3 Vec3::normalized() const
{
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistance)
{
    const Vec3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // The zero test prevents a division by zero below. A negative maxDistance never lands on the
    // target but steps away from it.
    if (distance == 0.0f || (maxDistance >= 0.0f && distance <= maxDistance)) return target;
    return current + toTarget / distance * maxDistance;
}

float Vec3::Angle(Vec3 from, Vec3 to)
{
    // Double precision keeps small angles between long vectors from collapsing to 0.
    const double denominator = std::sqrt(double(from.sqrMagnitude()) * double(to.sqrMagnitude()));
    if (denominator < 1e-15) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const double cosine = std::clamp(double(Dot(from, to)) / denominator, -1.0, 1.0);
    return float(std::acos(cosine)) * Mathf::Rad2Deg;
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal)
{
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero();
    // Dividing by the squared length allows for a normal of any length: (3, 4, 0) on (2, 0, 0)
    // gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength)
{
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

} // namespace patrol
