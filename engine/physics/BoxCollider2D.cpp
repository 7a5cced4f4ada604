/*
 * Registers the box collider type and binds its size by name.
 */
#include "engine/physics/BoxCollider2D.h"

namespace loo {

void BoxCollider2D::Bind(TypeBuilder<BoxCollider2D>& b) {
    b.field("size", &BoxCollider2D::size);
}

LOO_REGISTER(BoxCollider2D)

}  // namespace loo
