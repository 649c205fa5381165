// Which screen tiles a lamp's light is looked up in: every pixel the lamp
// can reach must be in one of its tiles (else the road under a car's back
// lights would stay dark), and a lamp must stay out of tiles far from it.
#include "platform/desktop/light_tiles.h"

#include <cmath>
#include <gtest/gtest.h>

namespace patrol {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A camera at `eye` looking along +z.
Matrix4x4 ViewProjection(Vec3 eye = Vec3(0, 0, 0))
{
    return Matrix4x4::Perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 1000) *
           Matrix4x4::TRS(eye, Quaternion::identity(), Vec3::one()).inverse();
}

// Counts points inside the sphere that land on screen and are in a tile
// without the lamp's bit; and how many landed on screen at all.
struct Coverage {
    int onScreen = 0, missed = 0;
};
Coverage Check(const LightTiles& tiles, const Matrix4x4& vp, LightTiles::Sphere s, std::uint32_t bit)
{
    Coverage c;
    const int steps = 12;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
            for (int k = 0; k <= steps; ++k) {
                const Vec3 offset(2.0f * i / steps - 1, 2.0f * j / steps - 1, 2.0f * k / steps - 1);
                if (offset.magnitude() > 1) continue;
                const Vec3 p = s.centre + offset * s.range;
                if (vp.ClipW(p) <= 0.3f) continue; // before the near plane
                const Vec3 ndc = vp.MultiplyPoint(p);
                if (std::abs(ndc.x) >= 1 || std::abs(ndc.y) >= 1) continue;
                ++c.onScreen;
                const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
                const int y = static_cast<int>((ndc.y * 0.5f + 0.5f) * kHeight);
                if ((tiles.At(x, y) & bit) == 0) ++c.missed;
            }
    return c;
}

int TilesWith(const LightTiles& tiles, std::uint32_t bit)
{
    int n = 0;
    for (std::uint32_t m : tiles.masks()) n += (m & bit) != 0;
    return n;
}

TEST(LightTiles, EveryPixelALampReachesIsInOneOfItsTiles)
{
    struct Case {
        const char* what;
        LightTiles::Sphere lamp;
        bool wholeScreen; // expected to be looked up everywhere
    };
    const Case cases[] = {
        {"ahead", {{0, -1, 20}, 4}, false},
        {"far off to the left", {{-60, 0, 40}, 4}, false},
        {"close, cut by the screen's edge", {{3, -1, 3}, 4}, true}, // reaches behind the camera
        {"round the camera", {{0, 0, 1}, 4}, true},
        {"small and far", {{5, 2, 200}, 0.5f}, false},
    };
    const Matrix4x4 vp = ViewProjection();
    std::vector<LightTiles::Sphere> lamps;
    for (const Case& c : cases) lamps.push_back(c.lamp);
    LightTiles tiles;
    tiles.Build(lamps, vp, kWidth, kHeight);
    ASSERT_EQ(tiles.columns(), 40);
    ASSERT_EQ(tiles.rows(), 23);
    const int all = tiles.columns() * tiles.rows();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::uint32_t bit = 1u << i;
        const Coverage c = Check(tiles, vp, cases[i].lamp, bit);
        EXPECT_EQ(c.missed, 0) << "of " << c.onScreen << " points on screen";
        if (cases[i].wholeScreen)
            EXPECT_EQ(TilesWith(tiles, bit), all);
        else
            EXPECT_LT(TilesWith(tiles, bit), all / 4);
    }
}

TEST(LightTiles, LampsNoPixelCanShowAreInNoTile)
{
    const std::vector<LightTiles::Sphere> lamps = {
        {{0, 0, -10}, 4},  // wholly behind the camera
        {{80, 0, 10}, 4},  // beside it, out of view
        {{0, 0, 30}, 0.5f} // in view: the one lamp looked up
    };
    LightTiles tiles;
    tiles.Build(lamps, ViewProjection(), kWidth, kHeight);
    EXPECT_EQ(TilesWith(tiles, 1u), 0);
    EXPECT_EQ(TilesWith(tiles, 2u), 0);
    EXPECT_GT(TilesWith(tiles, 4u), 0);
}

TEST(LightTiles, LampsPastThirtyTwoAreLeftOut)
{
    const std::vector<LightTiles::Sphere> lamps(40, LightTiles::Sphere{{0, 0, 10}, 2});
    LightTiles tiles;
    tiles.Build(lamps, ViewProjection(), kWidth, kHeight);
    EXPECT_EQ(tiles.At(kWidth / 2, kHeight / 2), 0xffffffffu);
}

TEST(LightTiles, AFramebufferNotWholeTilesAcrossKeepsItsLastPixels)
{
    LightTiles tiles;
    tiles.Build({{{0, 0, 1}, 4}}, ViewProjection(), 100, 50); // round the camera: everywhere
    EXPECT_EQ(tiles.columns(), 4);
    EXPECT_EQ(tiles.rows(), 2);
    EXPECT_EQ(tiles.At(99, 49), 1u);
    EXPECT_EQ(tiles.At(0, 0), 1u);
}

} // namespace
} // namespace patrol
