#pragma once
// Scalar helpers every behaviour leans on: clamping, interpolation, angle
// arithmetic in degrees, springs and the engine's rounding rules. All angles
// are degrees unless a name says otherwise.
#include <cmath>
#include <limits>

namespace patrol {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float; the floor for relative comparisons near 0.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static constexpr float Clamp(float v, float min, float max)
    {
        return v < min ? min : (v > max ? max : v);
    }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, as 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v)
    {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }

    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // The shortest signed turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Interpolates angles the short way round; the result is not wrapped (350 → 10 passes 360).
    static float LerpAngle(float a, float b, float t);
    // Steps current towards target by at most maxDelta, landing on it exactly.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Hermite ease-in/ease-out between from and to, t clamped.
    static float SmoothStep(float from, float to, float t);
    // A critically damped spring reaching target in about smoothTime seconds, never faster than
    // maxSpeed (units/s). velocity carries the spring's state between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // Equal within a relative tolerance of 1e-6, with a tiny absolute floor near zero.
    static bool Approximately(float a, float b);

    // 1 for zero and positives, -1 for negatives.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }

    // Nearest whole number, a half going to the even neighbour (2.5 → 2, 3.5 → 4).
    static float Round(float v);
    // The int conversions saturate at the int range; NaN becomes 0.
    static int RoundToInt(float v);
    static int FloorToInt(float v);
    static int CeilToInt(float v);
};

} // namespace patrol
