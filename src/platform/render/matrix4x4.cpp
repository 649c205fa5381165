/*
 * Builds and combines the transforms that cameras use. The builders start from the default
 * identity and overwrite only the entries that differ, except Perspective, which clears it first.
 * Every access goes through at(row, column), so the column-major storage matters nowhere else
 * here.
 */
#include "platform/render/matrix4x4.h"

#include <cmath>

namespace patrol {

Matrix4x4 Matrix4x4::TRS(Vec3 position, Quaternion rotation, Vec3 scale)
{
    Matrix4x4 r;
    // Each column is where one scaled axis ends up after the rotation, which is how scale comes to
    // act first.
    const Vec3 axes[3] = {rotation * Vec3(scale.x, 0, 0), rotation * Vec3(0, scale.y, 0),
                          rotation * Vec3(0, 0, scale.z)};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float nearPlane, float farPlane)
{
    // Dividing by 360 instead of 180 halves the angle along with the change to radians: 60 degrees
    // gives tan(30°), about 0.577, so f is about 1.732.
    const float f = 1.0f / std::tan(fovY * 3.14159265f / 360.0f);
    Matrix4x4 r;
    // The identity's 1 in the last corner would otherwise add 1 to every w.
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // View space looks along +z: depth grows with z.
    r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    // Together with the entry above this puts the near plane at -1 and the far plane at 1 after
    // the divide. With near 1 and far 3 the entries are 2 and -3: z 1 gives (2 - 3) / 1 = -1, z 3
    // gives (6 - 3) / 3 = 1.
    r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Makes w the view depth, so the later divide shrinks distant things.
    r.at(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane)
{
    Matrix4x4 r;
    r.at(0, 0) = 1.0f / (halfHeight * aspect);
    r.at(1, 1) = 1.0f / halfHeight;
    r.at(2, 2) = 2.0f / (farPlane - nearPlane);
    // With near 1 and far 3 the depth entries are 1 and -2, so z 1 gives -1 and z 3 gives 1; w
    // stays 1.
    r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const
{
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = ClipW(p);
    // A point with w 0 has no finite image and comes back undivided.
    return w != 0.0f ? Vec3(x / w, y / w, z / w) : Vec3(x, y, z);
}

float Matrix4x4::ClipW(Vec3 p) const
{
    return at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

Matrix4x4 Matrix4x4::inverse() const
{
    // Gauss-Jordan with partial pivoting; a singular matrix gives identity.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The left half starts as this matrix and the right half as identity; row steps that
            // turn the left into identity turn the right into the inverse. Doubles keep rounding
            // small until the end.
            a[r][c] = at(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12) return identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        const double d = a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop below sets a[r][c] itself to zero at k == c while
            // later columns still need the factor.
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

} // namespace patrol
