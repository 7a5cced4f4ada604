/*
 * Registers the circle collider type and binds its radius by name.
 */
#include "engine/physics/CircleCollider2D.h"

namespace loo {

void CircleCollider2D::Bind(TypeBuilder<CircleCollider2D>& b) {
    b.field("radius", &CircleCollider2D::radius);
}

LOO_REGISTER(CircleCollider2D)

}  // namespace loo
