/*
 * Breaks a brick into flying pieces and then destroys it. Broken matches pieces to launch
 * velocities by index, and ShowPiece detaches, activates and launches each one. The pieces leave
 * the brick's hierarchy before the brick itself is destroyed.
 */
#include "level/props/BrokenBrick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace loo {

void BrickPiece::Bind(TypeBuilder<BrickPiece>& b) {
    b.field("m_rigidbody2D", &BrickPiece::m_rigidbody2D)
        .field("desTime", &BrickPiece::desTime)
        .op("DestoryPiece", &BrickPiece::DestoryPiece);
}

void BrickPiece::ShowPiece(float vel_x, float vel_y) {
    transform()->SetParent(nullptr, true);
    gameObject()->SetActive(true);
    // By now the piece is already detached and switched on, so without a body it is visible but
    // gets no velocity.
    Rigidbody2D* rb = m_rigidbody2D.Get();
    if (!rb) {
        Log::Error("{}: brick piece without rigid body, it stays where it is", gameObject()->name());
        return;
    }
    rb->SetVelocity({vel_x, vel_y});
}

void BrickPiece::DestoryPiece() {
    world().Destroy(gameObject());
}

void BrokenBrick::Bind(TypeBuilder<BrokenBrick>& b) {
    b.field("priceList", &BrokenBrick::priceList)
        .state("velList", &BrokenBrick::velList)
        .op("Broken", &BrokenBrick::Broken);
}

void BrokenBrick::Broken() {
    velList.insert(velList.end(), {{-3, 12}, {3, 12}, {-3, 8}, {3, 8}});
    if (priceList.size() > size_t(kMaxPieces))
        Log::Error("{}: {} brick pieces, only the first {} can fly; the rest stay in place",
                   gameObject()->name(), priceList.size(), kMaxPieces);
    // A second break appends again; the first four entries are the launch set.
    size_t n = std::min(priceList.size(), size_t(kMaxPieces));
    // Two pieces use only the first two velocities; six pieces launch four. A missing piece still
    // uses up its slot: if piece 1 is gone, piece 2 keeps {-3, 8}.
    for (size_t i = 0; i < n; ++i) {
        BrickPiece* piece = priceList[i].Get();
        if (!piece) {
            Log::Warn("{}: brick piece {} is gone", gameObject()->name(), i);
            continue;
        }
        piece->ShowPiece(velList[i].x, velList[i].y);
    }
    transform()->SetParent(nullptr, true);
    world().Destroy(gameObject());
}

LOO_REGISTER(BrickPiece)
LOO_REGISTER(BrokenBrick)

}  // namespace loo
