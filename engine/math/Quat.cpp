/*
 * Builds rotations from an axis and angle or from Euler degrees, combines them and applies them to
 * vectors. Euler multiplies three AngleAxis turns, and the formulas in EulerAngles depend on that
 * order, so neither can change alone.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loo {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -90 needs the added turn to become 270. A tiny negative such as -1e-6
// rounds to exactly 360 in that step, which the last test brings back to 0.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

// The axis may have any length; a zero one gives the identity. 90 degrees about y stores sin 45 =
// 0.707 in y and cos 45 = 0.707 in w.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    float len = axis.Length();
    if (len == 0) return {};
    axis = axis / len;
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler() for the Z-X-Y order.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ez = 0;
        // Gimbal lock: fold all of the remaining turn into y.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        // Both arguments carry the same factor cos(ex), positive in this branch, so it cancels in
        // atan2.
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    // asin limits x to -90..90 before wrapping, so Euler({100, 0, 0}) reads back as about {80,
    // 180, 180}, the same rotation.
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

// The right operand turns first: (a * b) * v equals a * (b * v).
Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Short form of q * v * inverse(q), valid for unit quaternions only.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
}

Quat Quat::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) return {};
    return {x / n, y / n, z / n, w / n};
}

}  // namespace loo
