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
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        // Buttons ask every frame, up the whole chain, and few objects carry a group: the
        // registry's type check first, the casting list only where there is one.
        const GameObject* o = t->gameObject();
        if (!o->GetComponent(CanvasGroup::StaticType())) continue;
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    }
    return true;
}

void RectMask2D::Bind(TypeBuilder<RectMask2D>&) {}

LOO_REGISTER(RectMask2D)

}  // namespace loo
