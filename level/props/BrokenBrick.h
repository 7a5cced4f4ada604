#pragma once
// A brick that breaks into up to four flying pieces.
#include <vector>

#include "engine/core/Bind.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {

// One piece: sits switched off under its brick until the break.
class BrickPiece : public Behaviour {
    LOO_COMPONENT(BrickPiece, Behaviour)
public:
    static void Bind(TypeBuilder<BrickPiece>& b);

    Ref<Rigidbody2D> m_rigidbody2D;
    float desTime = 1;

    // Leaves the brick (keeping its world position), switches on and flies off.
    void ShowPiece(float vel_x, float vel_y);
    void DestoryPiece();
};

class BrokenBrick : public Behaviour {
    LOO_COMPONENT(BrokenBrick, Behaviour)
public:
    static void Bind(TypeBuilder<BrokenBrick>& b);

    // Launch velocities of the first four pieces, in order.
    static constexpr int kMaxPieces = 4;

    std::vector<Ref<BrickPiece>> priceList;
    std::vector<Vec2> velList;

    void Broken();
};

}  // namespace loo
