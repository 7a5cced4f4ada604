#pragma once
#include "engine/math/Vec.h"

namespace loo {

// Rotations as unit quaternions; Euler angles in degrees, applied Z, then X, then Y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static Quat Identity() { return {}; }
    static Quat Euler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    Vec3 EulerAngles() const;  // each in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    bool operator==(const Quat&) const = default;
};

}  // namespace loo
