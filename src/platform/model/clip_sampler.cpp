/*
 * Evaluates one animation channel at a time in seconds. SampleChannel first answers the cases with
 * no following key (no keys, one key, a time at or outside the ends), then finds the surrounding
 * pair and blends it by the step, linear or cubic rule. Rotations read from keys pass through
 * Normalised, directly or by way of Slerp; translations and scales leave the fourth float at 0.
 */
#include "platform/model/clip_sampler.h"

#include "platform/model/model.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

std::array<float, 4> Normalised(std::array<float, 4> q)
{
    const float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // The negated test also catches a NaN length, so a zero or NaN quaternion becomes the identity
    // instead of being divided by len.
    if (!(len > 1e-9f)) return {0, 0, 0, 1};
    for (float& c : q) c /= len;
    return q;
}

std::array<float, 4> Slerp(const float* a, const float* b, float t)
{
    float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    const float sign = dot < 0 ? -1.0f : 1.0f; // the shorter way round
    dot *= sign;
    float wa = 1 - t, wb = t * sign;
    // Near-parallel rotations keep the linear weights, because sin(angle) nears 0 and would be the
    // divisor; 0.9995 is an angle of about 0.032.
    if (dot < 0.9995f) {
        const float angle = std::acos(std::min(dot, 1.0f));
        const float s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s * sign;
    }
    return Normalised(
        {wa * a[0] + wb * b[0], wa * a[1] + wb * b[1], wa * a[2] + wb * b[2], wa * a[3] + wb * b[3]});
}

} // namespace

std::array<float, 4> SampleChannel(const ClipChannel& c, float time)
{
    const bool rotation = c.path == ClipPath::Rotation;
    const std::size_t width = rotation ? 4 : 3;
    const bool cubic = c.interpolation == ClipInterpolation::CubicSpline;
    const std::size_t stride = cubic ? width * 3 : width;
    const std::size_t offset = cubic ? width : 0; // a cubic key's value sits between its tangents
    // For a cubic translation, stride 9 and offset 3 put key 2's value at floats 21 to 23.
    auto value = [&](std::size_t key) { return &c.values[key * stride + offset]; };
    auto copy = [&](const float* v) {
        std::array<float, 4> out{0, 0, 0, 0};
        std::copy(v, v + width, out.begin());
        return rotation ? Normalised(out) : out;
    };
    const std::size_t keys = c.times.size();
    if (keys == 0) return rotation ? std::array<float, 4>{0, 0, 0, 1} : std::array<float, 4>{0, 0, 0, 0};
    // Also takes a NaN time, which thus reads the first key.
    if (keys == 1 || !(time > c.times.front())) return copy(value(0));
    if (time >= c.times.back()) return copy(value(keys - 1));
    // The last key at or before `time`.
    const std::size_t k =
        static_cast<std::size_t>(std::upper_bound(c.times.begin(), c.times.end(), time) - c.times.begin()) -
        1;
    const float t0 = c.times[k], t1 = c.times[k + 1];
    const float span = t1 - t0;
    const float u = span > 0 ? (time - t0) / span : 0;
    switch (c.interpolation) {
    case ClipInterpolation::Step:
        return copy(value(k));
    case ClipInterpolation::Linear: {
        if (rotation) return Slerp(value(k), value(k + 1), u);
        std::array<float, 4> out{0, 0, 0, 0};
        for (std::size_t i = 0; i < width; ++i) out[i] = value(k)[i] + (value(k + 1)[i] - value(k)[i]) * u;
        return out;
    }
    case ClipInterpolation::CubicSpline: {
        // Tangents are per second while u runs from 0 to 1, hence the factor span on both.
        const float u2 = u * u, u3 = u2 * u;
        const float* p0 = value(k);
        const float* m0 = &c.values[k * stride + 2 * width]; // key k's out-tangent
        const float* p1 = value(k + 1);
        const float* m1 = &c.values[(k + 1) * stride]; // key k+1's in-tangent
        std::array<float, 4> out{0, 0, 0, 0};
        for (std::size_t i = 0; i < width; ++i)
            out[i] = (2 * u3 - 3 * u2 + 1) * p0[i] + (u3 - 2 * u2 + u) * span * m0[i] +
                     (-2 * u3 + 3 * u2) * p1[i] + (u3 - u2) * span * m1[i];
        return rotation ? Normalised(out) : out;
    }
    }
    return copy(value(k));
}

} // namespace patrol
