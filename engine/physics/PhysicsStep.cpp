// One fixed step: forces and moves in, Box2D step, poses out, then contacts.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {

namespace {
bool Moves(const b2Body* b) {
    return b && b->IsEnabled() && b->GetType() != b2_staticBody;
}
}  // namespace

void PhysicsWorld2D::Step() {
    float dt = m_world.time().fixedDeltaTime;
    if (!(dt > 0)) return;
    Sync();
    PrepareStep(dt);
    m_b2.Step(dt, kVelocityIterations, kPositionIterations);
    RunDeferred();
    FinishStep();
    Dispatch();
}

void PhysicsWorld2D::PrepareStep(float dt) {
    for (ConstantForce2D* cf : m_forces) {
        if (!cf->isActiveAndEnabled()) continue;
        auto* rb = cf->gameObject()->GetComponent<Rigidbody2D>();
        if (!rb || rb->m_physics != this) continue;
        b2Body* b = rb->m_body;
        if (!Moves(b) || b->GetType() != b2_dynamicBody) continue;
        b2Vec2 f = ToB2(cf->force) + b->GetWorldVector(ToB2(cf->relativeForce));
        if (f.x != 0 || f.y != 0) b->ApplyForceToCenter(f, true);
        if (cf->torque != 0) b->ApplyTorque(cf->torque, true);
    }
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* b = rb->m_body;
        rb->m_restingThroughStep = false;
        if (!Moves(b)) {
            rb->m_moveTarget.reset();
            rb->m_moveAngle.reset();
            continue;
        }
        bool fx = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
        // Most bodies of a level lie still most of the time; a sleeping body's velocities are zero.
        if (!b->IsAwake() && !rb->m_moveTarget && !rb->m_moveAngle && !fx && !fy) {
            rb->m_restingThroughStep = true;
            continue;
        }
        if (rb->m_moveTarget || rb->m_moveAngle) {
            // Reach the target by velocity, so that what it pushes or carries
            // sees a moving body rather than a jump.
            rb->m_velocityBeforeMove = ToVec(b->GetLinearVelocity());
            rb->m_angularBeforeMove = b->GetAngularVelocity();
            if (rb->m_moveTarget)
                b->SetLinearVelocity((1.0f / dt) * (ToB2(*rb->m_moveTarget) - b->GetPosition()));
            if (rb->m_moveAngle) b->SetAngularVelocity((*rb->m_moveAngle - b->GetAngle()) / dt);
            b->SetAwake(true);
        }
        // Box2D's fixed rotation only stops torques; a spin set by hand would still turn it.
        if (b->IsFixedRotation() && !rb->m_moveAngle) b->SetAngularVelocity(0);
        if (fx || fy) {
            rb->m_frozenAt = ToVec(b->GetPosition());
            b2Vec2 v = b->GetLinearVelocity();
            b->SetLinearVelocity({fx ? 0.0f : v.x, fy ? 0.0f : v.y});
        }
    }
}

void PhysicsWorld2D::FinishStep() {
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* b = rb->m_body;
        if (!Moves(b)) continue;
        if (rb->m_restingThroughStep && !b->IsAwake()) continue;  // the step did not move it
        if (rb->m_moveTarget || rb->m_moveAngle) {
            if (b->GetType() == b2_kinematicBody) {
                // Land exactly on the target; nothing can stop a kinematic body.
                b2Vec2 p = rb->m_moveTarget ? ToB2(*rb->m_moveTarget) : b->GetPosition();
                float a = rb->m_moveAngle ? *rb->m_moveAngle : b->GetAngle();
                b->SetTransform(p, a);
            }
            if (rb->m_moveTarget) b->SetLinearVelocity(ToB2(rb->m_velocityBeforeMove));
            if (rb->m_moveAngle) b->SetAngularVelocity(rb->m_angularBeforeMove);
            rb->m_moveTarget.reset();
            rb->m_moveAngle.reset();
        }
        bool fx = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
        if (fx || fy) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            if (fx) p.x = rb->m_frozenAt.x, v.x = 0;
            if (fy) p.y = rb->m_frozenAt.y, v.y = 0;
            if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        rb->m_wrote = WriteBack(rb);
    }
    // Its own writes are no news to the next sync. Only after every write: a body
    // written later may have moved an earlier one's child.
    for (Rigidbody2D* rb : m_bodies) {
        if (!rb->m_wrote) continue;
        rb->m_wrote = false;
        rb->m_seenVersion = rb->transform()->version();
        for (Collider2D* c : rb->m_attached) c->m_seenVersion = c->transform()->version();
    }
}

bool PhysicsWorld2D::WriteBack(Rigidbody2D* rb) {
    const b2Body* b = rb->m_body;
    Pose2D p{b->GetPosition().x, b->GetPosition().y, b->GetAngle()};
    if (p == rb->m_written) return false;  // asleep or still: leave the transform alone
    Transform* t = rb->transform();
    t->SetPosition({p.x, p.y, t->position().z});
    if (p.angle != rb->m_written.angle) {
        // A turn about z only (the same as Quat::Euler({0, 0, deg}), for a fraction of the cost).
        float h = p.angle * 0.5f;
        t->SetRotation(Quat(0, 0, std::sin(h), std::cos(h)));
    }
    rb->m_written = p;
    return true;
}

}  // namespace loo
