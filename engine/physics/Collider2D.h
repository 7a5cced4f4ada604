#pragma once
// Base of the 2D colliders. A collider sits on the nearest Rigidbody2D among its
// object and its parents, at its pose relative to that body; with none it gets a
// static body of its own. Editable values are plain fields: the physics world
// notices a change at its next step or query.
#include <cstdint>

#include "engine/core/Bind.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"

class b2Body;
class b2Fixture;

namespace loo {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Behaviour {
    LOO_COMPONENT(Collider2D, Behaviour)
public:
    static void Bind(TypeBuilder<Collider2D>& b);

    bool isTrigger = false;  // a trigger area: reports overlaps, never pushes
    Vec2 offset;             // centre in the object's own space
    float friction = 0.4f;
    float bounciness = 0;
    int layer = 0;  // 0..31, see PhysicsWorld2D::SetLayerCollision

    void SetIsTrigger(bool on) { isTrigger = on; }

    // The rigid body this collider moves with; null for a static collider or one
    // that is not in the physics world.
    Rigidbody2D* attachedRigidbody() const;
    // True while the collider takes part in the simulation.
    bool IsSimulated() const;
    // World-space box around the shape; computed from the transform, so it is
    // available also while the collider is switched off.
    Bounds2D bounds() const;
    // Whether a world point lies inside the shape (from the transform, like bounds).
    bool OverlapPoint(Vec2 worldPoint) const;

    // The shape in the frame reached by `toBody`.
    virtual ShapeDesc Describe(const Affine2& toBody) const = 0;
    // The shape's own size values (box: size; circle: radius twice); a change of
    // these, the offset or the pose on the body means the shape needs describing again.
    virtual Vec2 ShapeSize() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* m_physics = nullptr;  // set while registered
    Rigidbody2D* m_rb = nullptr;          // the body it is attached to (cleared before the body goes)
    b2Body* m_ownBody = nullptr;          // static body of a collider without a rigid body
    b2Fixture* m_fixture = nullptr;
    int m_slot = -1;
    uint32_t m_order = 0;  // registration order in its world: stable tie-break
    unsigned m_seenVersion = ~0u;
    bool m_needsResolve = true;
    Affine2 m_toBody;
    bool m_toBodyChanged = true;
    Vec2 m_describedOffset, m_describedSize;
    ShapeDesc m_applied;
    bool m_appliedTrigger = false;
    float m_appliedFriction = 0, m_appliedBounciness = 0;
    int m_appliedLayer = 0;
};

}  // namespace loo
