/*
 * A two-float value type for screen and texture work. The compound operators do the arithmetic,
 * and the binary ones take their left operand by copy, change that copy and return it, so the
 * caller's vectors stay untouched. Whatever needs a square root is left out of constexpr.
 */
#pragma once
// A point or direction on screen or in a texture: +x right, +y up. Equality is exact.
#include <cmath>

namespace patrol {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
    static constexpr Vec2 up() { return {0, 1}; }
    static constexpr Vec2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Enough for comparing lengths, as it avoids the root: (3, 4) gives 25, where magnitude gives
    // 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit length in the same direction; vectors shorter than 1e-5 become zero.
    Vec2 normalized() const
    {
        const float length = magnitude();
        return length > 1e-5f ? *this / length : zero();
    }

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vec2& operator-=(Vec2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vec2& operator*=(float s) { return x *= s, y *= s, *this; }
    // The divisor is not checked here; normalized tests the length before it divides.
    constexpr Vec2& operator/=(float s) { return x /= s, y /= s, *this; }
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return a += b; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return a -= b; }
    friend constexpr Vec2 operator*(Vec2 v, float s) { return v *= s; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return v *= s; }
    friend constexpr Vec2 operator/(Vec2 v, float s) { return v /= s; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t)
    {
        // Holding t within 0..1 keeps the result between the ends: from (0, 0) to (10, 0), a t of
        // 1.5 gives (10, 0).
        return a + (b - a) * (t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
};

} // namespace patrol
