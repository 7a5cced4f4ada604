#pragma once
// Base of everything the GUI draws (Image, Text). Its colour multiplies what it
// draws; a selectable on the same object (Button) tints it on top of that
// without touching `color`, so colour tweens and press tints do not fight.
// raycastTarget: whether the element catches pointers; elements that do not
// let pointers through to what is below them.
#include "engine/core/Bind.h"
#include "engine/math/Color.h"

namespace loo {

class RectTransform;
struct GuiDrawState;

class Graphic : public Behaviour {
    LOO_COMPONENT(Graphic, Behaviour)
public:
    static void Bind(TypeBuilder<Graphic>& b);

    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a selectable (pressed, disabled); not saved.
    Color tint = Color::White();

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    RectTransform* rectTransform() const;

    // Draws the element; the canvas's drawing pass calls it in sibling order.
    virtual void DrawGui(GuiDrawState& s) = 0;
    // Whether a pointer at this screen point hits the element (the rect, by default).
    virtual bool IsRaycastTarget() const { return raycastTarget; }
    virtual bool HitTest(Vec2 screen) const;

protected:
    Color DrawColor(const GuiDrawState& s) const;
};

}  // namespace loo
