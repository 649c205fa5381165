#pragma once
// A 4 × 4 matrix for cameras and the window's renderer, column-major (the
// layout OpenGL reads), acting on column vectors: m * v. Projections map the
// camera's view space (left-handed, +z ahead) to clip space with depth in
// -1..1 and +y up.
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"

#include <array>

namespace patrol {

struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    static Matrix4x4 identity() { return {}; }
    // Translation, then rotation, then scale applied to a point (scale first).
    static Matrix4x4 TRS(Vec3 position, Quaternion rotation, Vec3 scale);
    // fovY in degrees; aspect is width / height.
    static Matrix4x4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
    // halfHeight is half the visible height in world units.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    // Applies the matrix to a point with w = 1 and divides by the resulting w.
    Vec3 MultiplyPoint(Vec3 p) const;
    // The point's clip-space w (for telling points behind a camera).
    float ClipW(Vec3 p) const;
    Matrix4x4 inverse() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace patrol
