/*
 * Puts the component on its world's list of forces while it is enabled; the physics walks that
 * list before every step and pushes the body on the same object.
 */
#include "engine/physics/ConstantForce2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace loo {

void ConstantForce2D::Bind(TypeBuilder<ConstantForce2D>& b) {
    b.field("force", &ConstantForce2D::force)
        .field("relativeForce", &ConstantForce2D::relativeForce)
        .field("torque", &ConstantForce2D::torque);
}

void ConstantForce2D::OnEnable() {
    PhysicsWorld2D::Of(world()).AddForce(this);
}

void ConstantForce2D::OnDisable() {
    if (m_physics) m_physics->RemoveForce(this);
}

LOO_REGISTER(ConstantForce2D)

}  // namespace loo
