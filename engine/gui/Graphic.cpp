/*
 * Default hit area and colour mixing shared by drawn GUI elements.
 */
#include "engine/gui/Graphic.h"

#include "engine/gui/GuiDraw.h"
#include "engine/gui/RectTransform.h"

namespace loo {

void Graphic::Bind(TypeBuilder<Graphic>& b) {
    b.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

LOO_REGISTER(Graphic)

RectTransform* Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

bool Graphic::HitTest(Vec2 screen) const { return rectTransform()->ContainsScreenPoint(screen); }

// Multiplies all three alphas: 0.5 in the colour, 1 in the tint and 0.5 from the groups draw at
// 0.25.
Color Graphic::DrawColor(const GuiDrawState& s) const {
    Color c = color * tint;
    c.a *= s.alpha;
    return c;
}

}  // namespace loo
