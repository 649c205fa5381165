#pragma once
// Reads animation clips at a moment: a channel's value between its keys
// (step, linear, or cubic spline as the file says), clamped to its first
// and last key outside them. Rotations come out unit length.
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"

#include <array>

namespace patrol {

struct ClipChannel;

// A channel's value at `time` (s): x, y, z for translation and scale, and
// x, y, z, w for rotation.
std::array<float, 4> SampleChannel(const ClipChannel& channel, float time);

inline Vec3 AsVec3(const std::array<float, 4>& v)
{
    return {v[0], v[1], v[2]};
}
inline Quaternion AsRotation(const std::array<float, 4>& v)
{
    return {v[0], v[1], v[2], v[3]};
}

} // namespace patrol
