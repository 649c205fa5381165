#include "platform/core/quaternion.h"

#include "platform/core/mathf.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Below this cosine of the pitch, yaw and roll turn about the same axis and
// cannot be told apart; the readback then puts the whole turn into yaw.
constexpr double kGimbalCosine = 1e-5;

// An angle in radians as degrees in [0, 360). The wrap happens after the
// conversion to float as well, because a value just below 360 in double can
// round up to 360.0f, and a tiny negative one lands there when shifted.
float WrapDegrees(double radians)
{
    float degrees = static_cast<float>(std::fmod(radians * kRad2Deg, 360.0));
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees = 0.0f;
    return degrees;
}

Quaternion FromDoubles(double x, double y, double z, double w)
{
    return Quaternion::FromRaw(float(x), float(y), float(z), float(w));
}

// The rotation whose matrix has columns right, up and forward (all unit and orthogonal).
Quaternion FromBasis(Vec3 r, Vec3 u, Vec3 f)
{
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates to keep the result accurate.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        return FromDoubles((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4.0);
    }
    if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return FromDoubles(s / 4.0, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return FromDoubles((m01 + m10) / s, s / 4.0, (m12 + m21) / s, (m02 - m20) / s);
    }
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return FromDoubles((m02 + m20) / s, (m12 + m21) / s, s / 4.0, (m10 - m01) / s);
}

} // namespace

Quaternion Quaternion::FromRaw(float x, float y, float z, float w)
{
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(length > 0.0) || !std::isfinite(length)) return identity();
    return {float(x / length), float(y / length), float(z / length), float(w / length)};
}

Quaternion Quaternion::normalized() const
{
    return FromRaw(x, y, z, w);
}

Quaternion Quaternion::Euler(float x, float y, float z)
{
    const double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    // Most turns are about one axis (a wheel, a door): the still axes need
    // no trigonometry. sin(+-0) is +-0 and cos(+-0) is 1, so the result is the same.
    const auto sine = [](double h) { return h == 0.0 ? h : std::sin(h); };
    const auto cosine = [](double h) { return h == 0.0 ? 1.0 : std::cos(h); };
    const double sx = sine(hx), cx = cosine(hx);
    const double sy = sine(hy), cy = cosine(hy);
    const double sz = sine(hz), cz = cosine(hz);
    // AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward), multiplied out.
    return {float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz),
            float(cy * cx * sz - sy * sx * cz), float(cy * cx * cz + sy * sx * sz)};
}

Vec3 Quaternion::eulerAngles() const
{
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(length > 0.0) || !std::isfinite(length)) return Vec3::zero();
    const double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
    // The matrix entries the decomposition needs; the matrix is Ry * Rx * Rz.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    if (cosPitch < kGimbalCosine) return {WrapDegrees(pitch), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(m02, m22)), WrapDegrees(std::atan2(m10, m11))};
}

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis)
{
    const double length =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (!(length > 0.0) || !std::isfinite(length)) return identity();
    const double half = degrees * kDeg2Rad * 0.5;
    const double s = std::sin(half) / length;
    return {float(axis.x * s), float(axis.y * s), float(axis.z * s), float(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vec3& axis) const
{
    const Quaternion q = normalized();
    const double w = std::clamp(double(q.w), -1.0, 1.0);
    const double s = std::sqrt(1.0 - w * w);
    if (s < 1e-7) {
        degrees = 0.0f;
        axis = Vec3::right();
        return;
    }
    degrees = float(2.0 * std::acos(w) * kRad2Deg);
    axis = {float(q.x / s), float(q.y / s), float(q.z / s)};
}

Quaternion Quaternion::LookRotation(Vec3 forward, Vec3 upwards)
{
    const Vec3 f = forward.normalized();
    if (f == Vec3::zero()) return identity();
    const Vec3 r = Vec3::Cross(upwards, f).normalized();
    // With up along forward there is no roll to honour: take the shortest turn onto forward.
    if (r == Vec3::zero()) return FromToRotation(Vec3::forward(), f);
    return FromBasis(r, Vec3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vec3 from, Vec3 to)
{
    const Vec3 a = from.normalized(), b = to.normalized();
    if (a == Vec3::zero() || b == Vec3::zero()) return identity();
    const double d = Vec3::Dot(a, b);
    if (d > 1.0 - 1e-7) return identity();
    if (d < -1.0 + 1e-6) {
        // Opposite directions: half a turn about the axis across from nearest to up,
        // so that turning forward onto back is a turn about up, not a somersault.
        Vec3 axis = Vec3::ProjectOnPlane(Vec3::up(), a).normalized();
        if (axis == Vec3::zero()) axis = Vec3::ProjectOnPlane(Vec3::right(), a).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vec3 c = Vec3::Cross(a, b);
    return FromDoubles(c.x, c.y, c.z, 1.0 + d);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    double d = Dot(a, b);
    double sign = 1.0;
    // q and -q are the same rotation; blend towards whichever is nearer to go the short way.
    if (d < 0.0) d = -d, sign = -1.0;
    double wa = 1.0 - t, wb = t;
    // Nearly equal rotations: sin(theta) vanishes, and a straight blend is as good.
    if (d < 0.9995) {
        const double theta = std::acos(std::min(d, 1.0));
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    wb *= sign;
    return FromDoubles(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    const float wa = 1.0f - t, wb = Dot(a, b) < 0.0f ? -t : t;
    return FromRaw(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float n = Dot(q, q);
    if (!(n > 0.0f) || !std::isfinite(n)) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : float(2.0 * std::acos(double(d)) * kRad2Deg);
}

Quaternion operator*(Quaternion a, Quaternion b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quaternion q, Vec3 v)
{
    // v + 2w(u × v) + 2u × (u × v), with u the vector part of q.
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vec3::Cross(u, t);
}

} // namespace patrol
