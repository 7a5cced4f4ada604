#pragma once
// A 2D rigid body. Dynamic bodies are moved by the simulation and write their pose
// to the transform after each step; moving the transform of any body teleports it.
// The fields are plain values; the setters apply at once, and a field written
// directly (template, driver) is applied at the next step or query.
#include <optional>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"

class b2Body;

namespace loo {

class PhysicsWorld2D;
class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Bit flags: position x = 1, position y = 2, rotation = 4.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
enum class ForceMode2D { Force = 0, Impulse = 1 };

inline bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (int(set) & int(flag)) != 0;
}

class Rigidbody2D : public Component {
    LOO_COMPONENT(Rigidbody2D, Component)
public:
    static void Bind(TypeBuilder<Rigidbody2D>& b);

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;  // off: no contacts, no queries, no motion; the body is kept
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degPerSecond);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on);
    bool freezeRotation() const;
    void SetFreezeRotation(bool on);
    void SetBodyType(RigidbodyType2D t);
    void SetGravityScale(float s);
    void SetMass(float m);
    void SetSimulated(bool on);
    void SetConstraints(RigidbodyConstraints2D c);

    // The body's pose (the transform's, until the body exists).
    Vec2 position() const;
    float rotation() const;  // degrees
    // Teleports the body and its transform.
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);

    // Forces act during the next step; an impulse changes the velocity at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the point during the next step, pushing what is in the way
    // (the way to drive a kinematic platform that carries what rests on it).
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    bool HasBody() const { return m_body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    void Apply();

    PhysicsWorld2D* m_physics = nullptr;  // set while registered
    b2Body* m_body = nullptr;
    std::vector<Collider2D*> m_attached;  // colliders on this body, in attach order
    Vec2 m_pendingVelocity;               // kept until the body exists
    float m_pendingAngular = 0;
    float m_appliedMass = -1;
    bool m_massDirty = true;
    unsigned m_seenVersion = ~0u;
    Pose2D m_written;  // the pose last read from or written to the transform
    std::optional<Vec2> m_moveTarget;
    std::optional<float> m_moveAngle;  // radians
    Vec2 m_velocityBeforeMove;
    float m_angularBeforeMove = 0;
    Vec2 m_frozenAt;  // position held by FreezePositionX/Y
    bool m_wrote = false;
    // Asleep when the step began, not moved by hand and not held on an axis: Box2D leaves
    // such a body where it is, so a step that ends with it still asleep has nothing to write.
    bool m_restingThroughStep = false;
};

}  // namespace loo

LOO_ENUM(loo::RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2})
LOO_ENUM(loo::RigidbodyConstraints2D, {"None", 0}, {"FreezePositionX", 1}, {"FreezePositionY", 2},
         {"FreezePosition", 3}, {"FreezeRotation", 4}, {"FreezeAll", 7})
LOO_ENUM(loo::ForceMode2D, {"Force", 0}, {"Impulse", 1})
