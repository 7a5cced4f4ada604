#pragma once
// Shows the hat the player has chosen.
#include "engine/core/Bind.h"

namespace loo {

class SpriteRenderer;

class UnitHat : public Behaviour {
    LOO_COMPONENT(UnitHat, Behaviour)
public:
    static void Bind(TypeBuilder<UnitHat>& b);

    Ref<SpriteRenderer> hatSpriteRenderer;

    // The game controller's current hat sprite; none draws no hat.
    void UpdateHatSprite();
};

}  // namespace loo
