#pragma once
#include "engine/physics/Collider2D.h"

namespace loo {

// A rectangle, scaled by the object's lossy scale.
class BoxCollider2D : public Collider2D {
    LOO_COMPONENT(BoxCollider2D, Collider2D)
public:
    static void Bind(TypeBuilder<BoxCollider2D>& b);

    Vec2 size{1, 1};

    ShapeDesc Describe(const Affine2& toBody) const override { return DescribeBox(toBody, offset, size); }
    Vec2 ShapeSize() const override { return size; }
};

}  // namespace loo
