#pragma once
// 2D affine maps between a collider's own space and the frame of the body it sits
// on, and the shape a collider hands to the physics world in that frame.
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"

namespace loo {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Position, rotation about z and scale of one transform relative to its parent.
    static Affine2 Local(const Transform& t);
    // From `from`'s own space to the frame of `body` (position and rotation of
    // `body`, scaled by its lossy scale). `body` is `from` or one of its parents.
    static Affine2 ToBodyFrame(const Transform& from, const Transform& body);
    // From `from`'s own space to world space.
    static Affine2 ToWorld(const Transform& from);

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 Vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    bool operator==(const Affine2&) const = default;
};

// The z angle of a rotation, in radians, in (-pi, pi].
float ZAngleRadians(const Quat& q);

// Where a body is: world position and z angle in radians.
struct Pose2D {
    float x = 0, y = 0, angle = 0;
    bool operator==(const Pose2D&) const = default;
};
Pose2D ReadPose(const Transform& t);
// Same place, angles compared modulo a full turn (a transform stores its angle
// in [0, 360) degrees, a body anywhere).
bool SamePose(const Pose2D& a, const Pose2D& b);

// A collider's shape in its body's frame.
struct ShapeDesc {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    float halfX = 0.5f, halfY = 0.5f, angle = 0;  // box (angle in radians)
    float radius = 0.5f;                          // circle
    bool operator==(const ShapeDesc&) const = default;
};

// Box2D needs a positive area; a box or circle scaled to nothing keeps this size.
constexpr float kMinShapeExtent = 0.0025f;

ShapeDesc DescribeBox(const Affine2& toBody, Vec2 offset, Vec2 size);
ShapeDesc DescribeCircle(const Affine2& toBody, Vec2 offset, float radius);

}  // namespace loo
