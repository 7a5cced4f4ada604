#pragma once
// The angle to draw an object at. Its world rotation alone is wrong under a
// mirrored parent (a unit facing left spins the other way), so the angle is read
// off the world x axis, with the mirror the flip switches already draw taken out.
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"

namespace loo {

inline float DrawAngleDegrees(const Transform* t, bool flippedX) {
    Vec3 o = t->TransformPoint({0, 0, 0});
    Vec3 x = t->TransformPoint({1, 0, 0}) - o;
    if (flippedX) x = -x;
    if (x.x == 0 && x.y == 0) return t->eulerAngles().z;  // a zero scale: nothing to read
    return std::atan2(x.y, x.x) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace loo
