// The route's segment lookups: a walk from a nearby segment must land where a
// search from scratch does, whatever the hint and wherever the distance.
#include "platform/spline/spline_path.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace patrol::test {
namespace {

struct RouteCase {
    const char* what;
    std::vector<Vec3> points;
    bool curved;
    bool closed;
};

TEST(SplinePathTest, ASegmentFoundFromANearbyOneIsTheOneASearchFinds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RouteCase routes[] = {
        // Straight legs of 1, 2 and 3: distances 1 and 3 lie exactly on sample boundaries.
        {"straight, open", {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 6}}, false, false},
        {"curved, closed", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, true, true},
    };
    for (const RouteCase& r : routes) {
        SCOPED_TRACE(r.what);
        SplinePath path;
        path.Build(r.points, r.curved, r.closed);
        const int last = path.segmentCount() - 1;
        ASSERT_GT(last, 0);
        std::vector<float> distances{-1, -0.0f, 0, 1, 3, path.length(), path.length() + 1, inf, -inf, nan};
        for (float d = 0; d < path.length(); d += 0.37f) distances.push_back(d);
        // A mover's walk: small steps forwards, a jump back (a lap closing),
        // then small steps backwards (a ping-pong on its way back).
        int hint = 0;
        for (float d = 0; d < path.length(); d += 0.05f) {
            hint = path.SegmentNear(d, hint);
            ASSERT_EQ(hint, path.SegmentAt(d)) << d;
        }
        for (float d = path.length(); d > 0; d -= 0.05f) {
            hint = path.SegmentNear(d, hint);
            ASSERT_EQ(hint, path.SegmentAt(d)) << d;
        }
        for (float d : distances) {
            const int j = path.SegmentAt(d);
            for (int h : {-5, 0, 1, last / 2, last - 1, last, last + 7})
                EXPECT_EQ(path.SegmentNear(d, h), j) << d << " from " << h;
        }
    }
}

} // namespace
} // namespace patrol::test
