/*
 * Provides small by-value vectors whose arithmetic works component by component, with lengths and
 * products on top. A Vec2 becomes a Vec3 implicitly, while the way back takes an explicit xy().
 * Division has no zero check, so code that normalises must test the length first, as
 * Quat::AngleAxis does.
 */
#pragma once
#include <cmath>

namespace loo {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison with no tolerance: results that differ by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected, with z 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // Order matters: x cross y is +z, and swapping the operands flips the sign. Quat's vector
    // rotation relies on this.
    Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    // Component-wise product: {1, 2, 3} scaled by {2, 0, 1} is {2, 0, 3}.
    Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped, and t = 1 can miss b by rounding when the sizes differ greatly: from 1e8
    // to 1 it yields 0.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace loo
