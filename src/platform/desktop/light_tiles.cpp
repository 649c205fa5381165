/*
 * Sorts lights into square screen tiles so that a pixel can look up which lights may reach it.
 * Build projects a cube around each light's sphere, finds the tiles its pixel bounds touch and
 * sets the light's bit in their masks; At reads the mask for a pixel. The bounds err on the large
 * side: a tile may list a light that does not reach it. Pixel y counts from the bottom, as in clip
 * space.
 */
#include "platform/desktop/light_tiles.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

// Clip-space w below this counts as at or behind the camera.
constexpr float kNearW = 1e-4f;

struct PixelRect {
    float left, bottom, right, top;
};

// The pixels the cube around `s` may cover; false when it lies wholly off
// screen.
bool ScreenRect(const LightTiles::Sphere& s, const Matrix4x4& vp, int width, int height, PixelRect& out)
{
    // Starts as the whole screen, which is the answer when the cube straddles the camera plane.
    out = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    int behind = 0;
    // The three bits of corner choose the sign on x, y and z, giving all eight corners.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p = s.centre + Vec3(corner & 1 ? s.range : -s.range, corner & 2 ? s.range : -s.range,
                                       corner & 4 ? s.range : -s.range);
        // Dividing by a w near or below zero would throw the corner to a wrong or mirrored place,
        // so it is counted and left out of the bounds.
        if (vp.ClipW(p) < kNearW) {
            ++behind;
            continue;
        }
        const Vec3 ndc = vp.MultiplyPoint(p);
        minX = std::min(minX, ndc.x), maxX = std::max(maxX, ndc.x);
        minY = std::min(minY, ndc.y), maxY = std::max(maxY, ndc.y);
    }
    if (behind == 8) return false; // nothing it lights can be seen
    if (behind > 0) return true;   // it reaches round the camera: anywhere on screen
    if (maxX < -1 || minX > 1 || maxY < -1 || minY > 1) return false;
    // A pixel of margin against rounding at the edges.
    out.left = (minX * 0.5f + 0.5f) * static_cast<float>(width) - 1;
    out.right = (maxX * 0.5f + 0.5f) * static_cast<float>(width) + 1;
    out.bottom = (minY * 0.5f + 0.5f) * static_cast<float>(height) - 1;
    out.top = (maxY * 0.5f + 0.5f) * static_cast<float>(height) + 1;
    return true;
}

// The clamp pulls bounds that stick out of the screen back to the edge tiles; a pixel of -1 floors
// to tile -1 and becomes 0.
int TileOf(float pixel, int tiles)
{
    return std::clamp(static_cast<int>(std::floor(pixel / LightTiles::kTileSize)), 0, tiles - 1);
}

} // namespace

void LightTiles::Build(const std::vector<Sphere>& lights, const Matrix4x4& viewProjection, int width,
                       int height)
{
    // Rounded up so that a partly covered last tile counts; an empty window still gets one tile.
    columns_ = std::max(1, (width + kTileSize - 1) / kTileSize);
    rows_ = std::max(1, (height + kTileSize - 1) / kTileSize);
    masks_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    // Lights past kMaxLights are dropped, so the order of the list decides which survive. The bit
    // number is the light's index, and kMaxLights must not exceed the mask's 32 bits.
    const int count = std::min(static_cast<int>(lights.size()), kMaxLights);
    for (int i = 0; i < count; ++i) {
        PixelRect r{};
        if (!ScreenRect(lights[static_cast<std::size_t>(i)], viewProjection, width, height, r)) continue;
        const std::uint32_t bit = std::uint32_t{1} << i;
        const int x0 = TileOf(r.left, columns_), x1 = TileOf(r.right, columns_);
        const int y0 = TileOf(r.bottom, rows_), y1 = TileOf(r.top, rows_);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) masks_[static_cast<std::size_t>(y * columns_ + x)] |= bit;
    }
}

std::uint32_t LightTiles::At(int x, int y) const
{
    // Negative values are refused before the division, which would round -1 up to tile 0. The
    // upper limit is the edge of the tile grid, which can lie a little beyond the window.
    if (x < 0 || y < 0 || x >= columns_ * kTileSize || y >= rows_ * kTileSize) return 0;
    return masks_[static_cast<std::size_t>((y / kTileSize) * columns_ + x / kTileSize)];
}

} // namespace patrol
