/*
 * Copies the controller's current hat into the renderer only when UpdateHatSprite is called, so a
 * later change of hat needs another call.
 */
#include "actors/UnitHat.h"

#include "engine/render/SpriteRenderer.h"
#include "game/GameCtrl.h"

namespace loo {

void UnitHat::Bind(TypeBuilder<UnitHat>& b) {
    b.field("hatSpriteRenderer", &UnitHat::hatSpriteRenderer)
        .op("UpdateHatSprite", &UnitHat::UpdateHatSprite);
}

LOO_REGISTER(UnitHat)

void UnitHat::UpdateHatSprite() {
    SpriteRenderer* r = hatSpriteRenderer.Get();
    if (!r) return;
    GameCtrl* ctrl = GameCtrl::Instance();
    r->sprite = ctrl ? ctrl->GetCurHatSprite() : SpriteRef{};
}

}  // namespace loo
