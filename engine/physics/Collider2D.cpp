/*
 * Enters the collider in the physics world while it is enabled and answers shape questions about
 * it. bounds and OverlapPoint compute the shape from the current transform, so they need no
 * fixture; attachedRigidbody and IsSimulated do depend on one.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace loo {

void Collider2D::Bind(TypeBuilder<Collider2D>& b) {
    b.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness)
        .field("layer", &Collider2D::layer)
        .readonly("isSimulated", &Collider2D::IsSimulated)
        .op("set_isTrigger", &Collider2D::SetIsTrigger);
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Of(world()).AddCollider(this);
}

void Collider2D::OnDisable() {
    if (m_physics) m_physics->RemoveCollider(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return m_fixture ? m_rb : nullptr;
}

bool Collider2D::IsSimulated() const {
    return m_fixture && m_fixture->GetBody()->IsEnabled();
}

Bounds2D Collider2D::bounds() const {
    // Describe is given the world transform here, so the shape comes out in world coordinates.
    ShapeDesc s = Describe(Affine2::ToWorld(*transform()));
    if (s.kind == ShapeDesc::Kind::Circle)
        return {s.center - Vec2{s.radius, s.radius}, s.center + Vec2{s.radius, s.radius}};
    float cs = std::cos(s.angle), sn = std::sin(s.angle);
    // Half extents of the upright box around the turned one: 2 by 1 turned 90 degrees gives 1 by
    // 2.
    Vec2 ex{std::fabs(cs) * s.halfX + std::fabs(sn) * s.halfY,
            std::fabs(sn) * s.halfX + std::fabs(cs) * s.halfY};
    return {s.center - ex, s.center + ex};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    ShapeDesc s = Describe(Affine2::ToWorld(*transform()));
    Vec2 d = p - s.center;
    // Compares squares, which needs no root; the edge counts as inside.
    if (s.kind == ShapeDesc::Kind::Circle) return d.Dot(d) <= s.radius * s.radius;
    float cs = std::cos(s.angle), sn = std::sin(s.angle);
    // Turns the point back by the box's angle. At 90 degrees, d = (0, 1.5) becomes (1.5, 0) and is
    // tested against halfX.
    float lx = cs * d.x + sn * d.y, ly = -sn * d.x + cs * d.y;
    return std::fabs(lx) <= s.halfX && std::fabs(ly) <= s.halfY;
}

LOO_REGISTER(Collider2D)

}  // namespace loo
