#pragma once
// Component-wise comparison of positions and directions in tests.
#include "platform/core/vec3.h"

#include <gtest/gtest.h>

namespace patrol::test {

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace patrol::test
