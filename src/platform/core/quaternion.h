#pragma once
// A rotation in the game's left-handed space. Positive angles turn clockwise
// when looking along the axis towards the origin: a positive turn about up
// takes forward to right, about right takes up to forward, about forward
// takes right to up.
//
// Euler angles are degrees applied z first, then x, then y:
// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward),
// and eulerAngles() reads each back in [0, 360).
#include "platform/core/vec3.h"

namespace patrol {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Raw components made into a unit rotation, the way they are when assigned from data:
    // scaled to unit length, and an all-zero or non-finite set becomes identity.
    static Quaternion FromRaw(float x, float y, float z, float w);

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    Vec3 eulerAngles() const;
    // A turn of degrees about axis (any length); a zero axis gives identity.
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    // The angle comes out in [0, 360]; identity yields 0 about right.
    void ToAngleAxis(float& degrees, Vec3& axis) const;

    // The rotation that turns forward onto forward and up as close to upwards as it can go.
    // A zero forward gives identity; a forward parallel to up still gives a rotation facing it.
    static Quaternion LookRotation(Vec3 forward, Vec3 upwards = Vec3::up());
    // The shortest turn taking direction from onto direction to.
    static Quaternion FromToRotation(Vec3 from, Vec3 to);
    // Turns from towards to by at most maxDegreesDelta, landing on to exactly once within reach.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component-wise blend along the short way, renormalised; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);

    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees, 0..180, of the turn between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    Quaternion normalized() const;

    // a * b applies b first, then a.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vec3 operator*(Quaternion q, Vec3 v);
    // Approximate: rotations within about 0.16 degrees of each other compare equal.
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }
};

} // namespace patrol
