#pragma once
// Settings for a whole subtree: its alpha multiplies everything drawn below it;
// interactable off makes the buttons below it ignore presses; blocksRaycasts off
// lets pointers pass through everything below it.
#include "engine/core/Bind.h"

namespace loo {

class CanvasGroup : public Behaviour {
    LOO_COMPONENT(CanvasGroup, Behaviour)
public:
    static void Bind(TypeBuilder<CanvasGroup>& b);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // Whether every enabled group at or above `go` lets its controls be used.
    static bool AllowsInteraction(const GameObject* go);
};

// Clips the drawing of its children to its rect, and pointers outside it miss them.
class RectMask2D : public Behaviour {
    LOO_COMPONENT(RectMask2D, Behaviour)
public:
    static void Bind(TypeBuilder<RectMask2D>& b);
};

}  // namespace loo
