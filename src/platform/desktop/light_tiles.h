#pragma once
// The framebuffer cut into square tiles, each holding the set of point
// lights that can reach a pixel in it. The world's shader reads its tile and
// lights a pixel with those lamps only: a lamp's light ends at its range, so
// the others add exactly nothing, and a pixel far from every lamp (most of
// the road and the fields) costs no lamp work at all.
//
// A light's tiles are those under the screen rectangle of the cube around
// its sphere, so they always cover every pixel the light can reach; a cube
// reaching behind the camera covers the whole screen.
#include "platform/render/matrix4x4.h"

#include <cstdint>
#include <vector>

namespace patrol {

class LightTiles {
public:
    static constexpr int kTileSize = 32;  // pixels along a tile's side
    static constexpr int kMaxLights = 32; // one bit each

    struct Sphere {
        Vec3 centre;
        float range; // world units
    };

    // Marks light i (bit i, for i < kMaxLights) in every tile it may reach,
    // for a `width` × `height` pixel framebuffer seen through `viewProjection`.
    void Build(const std::vector<Sphere>& lights, const Matrix4x4& viewProjection, int width, int height);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Row by row from the bottom of the framebuffer (OpenGL's window
    // coordinates), columns() × rows() of them.
    const std::vector<std::uint32_t>& masks() const { return masks_; }
    // The lights of the tile holding pixel (x, y), y counted from the bottom.
    std::uint32_t At(int x, int y) const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> masks_;
};

} // namespace patrol
