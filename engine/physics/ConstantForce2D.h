#pragma once
// Pushes the Rigidbody2D on the same object with the same force every physics step.
#include "engine/core/Bind.h"
#include "engine/math/Vec.h"

namespace loo {

class PhysicsWorld2D;

class ConstantForce2D : public Behaviour {
    LOO_COMPONENT(ConstantForce2D, Behaviour)
public:
    static void Bind(TypeBuilder<ConstantForce2D>& b);

    Vec2 force;          // world space
    Vec2 relativeForce;  // in the body's own frame (turns with it)
    float torque = 0;

    void SetForce(Vec2 f) { force = f; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* m_physics = nullptr;
};

}  // namespace loo
