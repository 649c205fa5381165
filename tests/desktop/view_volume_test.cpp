// What a frame leaves out: a sphere wholly outside the camera's view, or the
// sun's box, is culled; one that reaches into it by any part is kept, or
// buildings would vanish at the edges of the picture.
#include "platform/desktop/view_volume.h"

#include <gtest/gtest.h>

namespace patrol {
namespace {

struct Case {
    const char* name;
    Vec3 centre;
    float radius;
    bool seen;
};

TEST(ViewVolume, KeepsWhatReachesIntoThePerspectiveViewAndCullsTheRest)
{
    // At the origin looking along +z, 60 degrees up and down, 16:9, 0.3 to 1000.
    const ViewVolume view(Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000));
    const Case cases[] = {
        {"ahead", {0, 0, 50}, 1, true},
        {"behind", {0, 0, -5}, 1, false},
        {"behind, but big enough to reach past the eye", {0, 0, -5}, 6, true},
        {"far to the left", {-200, 0, 50}, 5, false},
        {"straddling the right edge", {52, 0, 50}, 5, true},
        {"above the top edge", {0, 40, 50}, 5, false},
        {"beyond the far plane", {0, 0, 1020}, 10, false},
        {"just inside the far plane", {0, 0, 1005}, 10, true},
    };
    for (const Case& c : cases) EXPECT_EQ(view.Touches(c.centre, c.radius), c.seen) << c.name;
}

TEST(ViewVolume, FollowsAnOrthographicBoxTurnedAndMovedAsTheSunsIs)
{
    // A box 20 high and wide round a point 100 along +x, looking along +x.
    const Matrix4x4 lens = Matrix4x4::Orthographic(10, 1, 0, 50);
    const Matrix4x4 eye =
        Matrix4x4::TRS({100, 0, 0}, Quaternion::LookRotation({1, 0, 0}), Vec3::one()).inverse();
    const ViewVolume box(lens * eye);
    const Case cases[] = {
        {"inside", {120, 0, 0}, 1, true},
        {"beside it", {120, 0, 15}, 1, false},
        {"touching its side", {120, 0, 10.5f}, 1, true},
        {"behind its near face", {95, 0, 0}, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(box.Touches(c.centre, c.radius), c.seen) << c.name;
    EXPECT_TRUE(ViewVolume().Touches({1e6f, 0, 0}, 0)) << "an unset volume sees everything";
}

} // namespace
} // namespace patrol
