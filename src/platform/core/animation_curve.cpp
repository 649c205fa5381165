/*
 * Evaluates and builds keyed curves. Evaluate handles the ends first, then finds the pair of keys
 * around t by binary search and blends them, which works only while the keys stay sorted by time.
 * The factories go through AddKey, so their keys come out in order.
 */
#include "platform/core/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

bool KeyBefore(float t, const Keyframe& k)
{
    return t < k.time;
}

} // namespace

float AnimationCurve::Evaluate(float t) const
{
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;

    // First key after t; both ends are excluded above, so it has a key before it and dt > 0.
    const auto right = std::upper_bound(keys.begin(), keys.end(), t, KeyBefore);
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    // Also keeps infinity out of the sum below, where zero times infinity would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. For Linear(0, 0, 2,
    // 4) at t = 1 the terms are 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void AnimationCurve::AddKey(Keyframe key)
{
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key.time, KeyBefore), key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero in the slope.
    if (t0 == t1) return {{{t0, v0, 0, 0}}};
    const float slope = (v1 - v0) / (t1 - t0);
    AnimationCurve curve;
    curve.AddKey({t0, v0, slope, slope});
    curve.AddKey({t1, v1, slope, slope});
    return curve;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v)
{
    AnimationCurve curve;
    curve.AddKey({t0, v, 0, 0});
    curve.AddKey({t1, v, 0, 0});
    return curve;
}

} // namespace patrol
