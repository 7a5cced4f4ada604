#pragma once
// Conversions between the engine's types and Box2D's (inside the physics module only).
#include <box2d/box2d.h>

#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

inline b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace loo
