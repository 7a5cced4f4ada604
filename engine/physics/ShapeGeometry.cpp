#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

float ZAngleRadians(const Quat& q) {
    float rad = q.EulerAngles().z * (kPi / 180.0f);
    if (rad > kPi) rad -= 2 * kPi;
    return rad;
}

Pose2D ReadPose(const Transform& t) {
    Vec3 p = t.position();
    return {p.x, p.y, ZAngleRadians(t.rotation())};
}

bool SamePose(const Pose2D& a, const Pose2D& b) {
    if (a.x != b.x || a.y != b.y) return false;
    return std::fabs(std::remainder(a.angle - b.angle, 2 * kPi)) < 1e-6f;
}

Affine2 Affine2::Local(const Transform& t) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    float ang = ZAngleRadians(t.localRotation());
    float cs = std::cos(ang), sn = std::sin(ang);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

Affine2 Affine2::ToBodyFrame(const Transform& from, const Transform& body) {
    // Built from local values only, so a body moving does not change it: a collider
    // riding a body keeps exactly the same shape step after step.
    Affine2 m;
    const Transform* t = &from;
    for (; t && t != &body; t = t->parent()) m = Local(*t) * m;
    if (!t) return ToWorld(from);
    Vec3 s = body.lossyScale();
    return Scale({s.x, s.y}) * m;
}

Affine2 Affine2::ToWorld(const Transform& from) {
    Affine2 m;
    for (const Transform* t = &from; t; t = t->parent()) m = Local(*t) * m;
    return m;
}

ShapeDesc DescribeBox(const Affine2& toBody, Vec2 offset, Vec2 size) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.center = toBody.Point(offset);
    Vec2 ax = toBody.Vector({size.x, 0});
    Vec2 ay = toBody.Vector({0, size.y});
    float lx = ax.Length(), ly = ay.Length();
    s.halfX = std::max(lx * 0.5f, kMinShapeExtent);
    s.halfY = std::max(ly * 0.5f, kMinShapeExtent);
    float ang = lx > 0 ? std::atan2(ax.y, ax.x) : (ly > 0 ? std::atan2(ay.y, ay.x) - kPi / 2 : 0.0f);
    // A box looks the same turned by half a turn: fold the angle so that a mirrored
    // box (scale x of -1) is described exactly like the unmirrored one.
    if (ang > kPi / 2)
        ang -= kPi;
    else if (ang <= -kPi / 2)
        ang += kPi;
    s.angle = ang;
    return s;
}

ShapeDesc DescribeCircle(const Affine2& toBody, Vec2 offset, float radius) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Circle;
    s.center = toBody.Point(offset);
    float scale = std::max(toBody.Vector({1, 0}).Length(), toBody.Vector({0, 1}).Length());
    s.radius = std::max(std::fabs(radius) * scale, kMinShapeExtent);
    s.halfX = s.halfY = s.radius;
    s.angle = 0;
    return s;
}

}  // namespace loo
