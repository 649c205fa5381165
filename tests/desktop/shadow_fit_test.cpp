// Where the sun's shadow map lies: everything the camera sees up to the
// shadow distance (and what stands between it and the sun) must fall inside
// the map, or shadows vanish at the edges of the picture; and a camera that
// follows a rider must move the map by whole texels, or every shadow edge
// crawls from frame to frame.
#include "platform/desktop/shadow_fit.h"

#include <cmath>
#include <gtest/gtest.h>

namespace patrol {
namespace {

constexpr int kMapSize = 2048;
constexpr float kTan30 = 0.57735f;
const float kAspect = 16.0f / 9.0f;

struct Case {
    const char* name;
    Vec3 cameraEuler; // degrees
    Vec3 sun;         // direction the light travels
};

const Case kCases[] = {
    {"chase view, afternoon sun", {12, 0, 0}, {0.35f, -0.8f, 0.45f}},
    {"looking into a low sun", {5, 200, 0}, {-0.2f, -0.25f, 0.9f}},
    {"looking down, sun overhead", {80, 40, 0}, {0, -1, 0}},
};

TEST(ShadowFit, HoldsTheViewUpToTheShadowDistanceAndTheCastersTowardsTheSun)
{
    const float nearD = 0.3f, farD = 50, reach = 30;
    const float spread = kTan30 * std::sqrt(1 + kAspect * kAspect);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 eye{12, 3, -40};
        const Quaternion turn = Quaternion::Euler(c.cameraEuler);
        const Vec3 sun = c.sun.normalized();
        const ViewSphere sphere = ViewSliceSphere(eye, turn * Vec3::forward(), spread, nearD, farD);
        const Matrix4x4 map = FitSunShadow(sphere, sun, kMapSize, reach);
        // The slice's corners, then the same corners lifted towards the sun.
        for (float d : {nearD, farD})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f})
                    for (float lift : {0.0f, reach}) {
                        const Vec3 corner = eye + turn * Vec3(sx * d * kTan30 * kAspect, sy * d * kTan30, d);
                        const Vec3 p = map.MultiplyPoint(corner - sun * lift);
                        EXPECT_LE(std::abs(p.x), 1.0001f) << d << " " << sx << " " << sy << " " << lift;
                        EXPECT_LE(std::abs(p.y), 1.0001f) << d << " " << sx << " " << sy << " " << lift;
                        EXPECT_LE(std::abs(p.z), 1.0001f) << d << " " << sx << " " << sy << " " << lift;
                    }
    }
}

TEST(ShadowFit, FollowingCameraMovesTheMapByWholeTexels)
{
    const Vec3 sun = Vec3(0.35f, -0.8f, 0.45f).normalized();
    const float spread = kTan30 * std::sqrt(1 + kAspect * kAspect);
    const Vec3 post{3, 0.5f, 7}; // a fixed point on the ground
    float firstX = 0, firstY = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // A rider's camera drifting along the street and turning a little.
        const Vec3 eye{0.37f * static_cast<float>(frame), 3, -10 + 0.91f * static_cast<float>(frame)};
        const Vec3 forward = Quaternion::Euler(10, 2.5f * static_cast<float>(frame), 0) * Vec3::forward();
        const Matrix4x4 map =
            FitSunShadow(ViewSliceSphere(eye, forward, spread, 0.3f, 50), sun, kMapSize, 30);
        const Vec3 p = map.MultiplyPoint(post);
        const float x = (p.x + 1) * kMapSize / 2, y = (p.y + 1) * kMapSize / 2;
        const float fx = x - std::floor(x), fy = y - std::floor(y);
        if (frame == 0) {
            firstX = fx, firstY = fy;
            continue;
        }
        // Circular distance of the fractions: 0.999 and 0.001 are neighbours.
        EXPECT_NEAR(std::remainder(fx - firstX, 1.0f), 0, 0.02f) << "frame " << frame;
        EXPECT_NEAR(std::remainder(fy - firstY, 1.0f), 0, 0.02f) << "frame " << frame;
    }
}

} // namespace
} // namespace patrol
