#include "engine/gui/CanvasGroup.h"

#include <algorithm>

namespace loo {

void CanvasGroup::Bind(TypeBuilder<CanvasGroup>& b) {
    b.property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

LOO_REGISTER(CanvasGroup)

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

void RectMask2D::Bind(TypeBuilder<RectMask2D>&) {}

LOO_REGISTER(RectMask2D)

}  // namespace loo
