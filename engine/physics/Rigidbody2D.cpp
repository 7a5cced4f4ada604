/*
 * Gives game code one view of a 2D body, whether or not its Box2D body exists yet. Enabling
 * registers the component with its world's PhysicsWorld2D, which creates the b2Body and fills in
 * m_body; disabling unregisters it. Setting changes are stored in the public fields first and then
 * pushed through Apply, while velocity goes straight to the body or waits in the pending members.
 * Angles are degrees at this interface and radians in Box2D and in the members m_pendingAngular
 * and m_moveAngle.
 */
#include "engine/physics/Rigidbody2D.h"

#include <numbers>

#include "engine/core/World.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace loo {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

void Rigidbody2D::Bind(TypeBuilder<Rigidbody2D>& b) {
    // Entries bound with field write the plain member without calling Apply, so such a change
    // waits for the next sync; the property and op entries go through the setters.
    b.field("bodyType", &Rigidbody2D::bodyType)
        .field("simulated", &Rigidbody2D::simulated)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("constraints", &Rigidbody2D::constraints)
        .property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity)
        .property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::SetIsKinematic)
        .property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .readonly("position", &Rigidbody2D::position)
        .readonly("rotation", &Rigidbody2D::rotation)
        .readonly("isSleeping", &Rigidbody2D::IsSleeping)
        .op("set_isKinematic", &Rigidbody2D::SetIsKinematic)
        .op("set_simulated", &Rigidbody2D::SetSimulated)
        .op("set_gravityScale", &Rigidbody2D::SetGravityScale)
        .op("set_mass", &Rigidbody2D::SetMass)
        .op("set_freezeRotation", &Rigidbody2D::SetFreezeRotation)
        .op("Sleep", &Rigidbody2D::Sleep)
        .op("WakeUp", &Rigidbody2D::WakeUp);
}

void Rigidbody2D::OnEnable() {
    // When Box2D is in the middle of a step, AddBody only registers the component, so m_body can
    // still be null after this call.
    PhysicsWorld2D::Of(world()).AddBody(this);
}

void Rigidbody2D::OnDisable() {
    // RemoveBody saves the current velocities as the pending ones and clears m_physics, so
    // enabling again resumes the motion and a second disable does nothing.
    if (m_physics) m_physics->RemoveBody(this);
}

void Rigidbody2D::Apply() {
    // ApplyNow returns early without a body or during a step; the fields keep the new value for
    // the next sync.
    if (m_physics) m_physics->ApplyNow(this);
}

Vec2 Rigidbody2D::velocity() const {
    return m_body ? ToVec(m_body->GetLinearVelocity()) : m_pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (m_body)
        m_body->SetLinearVelocity(ToB2(v));
    else
        m_pendingVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
    return (m_body ? m_body->GetAngularVelocity() : m_pendingAngular) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float deg) {
    if (m_body)
        m_body->SetAngularVelocity(deg * kDeg2Rad);
    else
        m_pendingAngular = deg * kDeg2Rad;
}

void Rigidbody2D::SetIsKinematic(bool on) {
    SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

bool Rigidbody2D::freezeRotation() const {
    return HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    int c = int(constraints);
    int bit = int(RigidbodyConstraints2D::FreezeRotation);
    // Only the rotation bit changes: clearing it from FreezeAll gives 7 & ~4 = 3, which is
    // FreezePosition.
    SetConstraints(RigidbodyConstraints2D(on ? (c | bit) : (c & ~bit)));
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    bodyType = t;
    Apply();
}
void Rigidbody2D::SetGravityScale(float s) {
    gravityScale = s;
    Apply();
}
void Rigidbody2D::SetMass(float m) {
    mass = m;
    Apply();
}
void Rigidbody2D::SetSimulated(bool on) {
    simulated = on;
    Apply();
}
void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints = c;
    Apply();
}

Vec2 Rigidbody2D::position() const {
    if (m_body) return ToVec(m_body->GetPosition());
    Vec3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return m_body ? m_body->GetAngle() * kRad2Deg : transform()->eulerAngles().z;
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Transform* t = transform();
    // The transform must be written first, because TeleportNow reads the pose back from it. The z
    // is kept since physics has none.
    t->SetPosition({p.x, p.y, t->position().z});
    if (m_physics) m_physics->TeleportNow(this);
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    t->SetRotation(Quat::Euler({0, 0, degrees}));
    if (m_physics) m_physics->TeleportNow(this);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    // Unlike a velocity, a force given before the body exists is dropped, not kept.
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulseToCenter(ToB2(f), true);
    else
        m_body->ApplyForceToCenter(ToB2(f), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyAngularImpulse(torque, true);
    else
        m_body->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    // Only records the target for the step; RemoveBody discards one not yet used.
    if (m_body) m_moveTarget = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (m_body) m_moveAngle = degrees * kDeg2Rad;
}

void Rigidbody2D::Sleep() {
    if (m_body) m_body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    // Without a body this is false, so IsAwake reports true.
    return m_body && !m_body->IsAwake();
}

LOO_REGISTER(Rigidbody2D)

}  // namespace loo
