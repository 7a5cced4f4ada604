/*
 * Looks the world up at call time and keeps nothing.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"

namespace loo {

PhysicsWorld2D& Physics2D::Current() {
    return PhysicsWorld2D::Of(World::Current());
}

}  // namespace loo
