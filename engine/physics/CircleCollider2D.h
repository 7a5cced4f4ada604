#pragma once
#include "engine/physics/Collider2D.h"

namespace loo {

// A circle; its radius grows with the larger of the object's lossy scale x and y.
class CircleCollider2D : public Collider2D {
    LOO_COMPONENT(CircleCollider2D, Collider2D)
public:
    static void Bind(TypeBuilder<CircleCollider2D>& b);

    float radius = 0.5f;

    ShapeDesc Describe(const Affine2& toBody) const override {
        return DescribeCircle(toBody, offset, radius);
    }
    Vec2 ShapeSize() const override { return {radius, radius}; }
};

}  // namespace loo
