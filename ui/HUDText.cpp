/*
 * Shows added seconds in two chained tweens: the label rises for 0.5 s, then its colour runs to
 * the end colour in 0.2 s.
 */
#include "ui/HUDText.h"

#include <fmt/format.h>

namespace loo {

void HUDText::Bind(TypeBuilder<HUDText>& b) {
    b.field("reduceSecRoot", &HUDText::reduceSecRoot)
        .field("reduceSecText", &HUDText::reduceSecText)
        .field("reduceSecStartColor", &HUDText::reduceSecStartColor)
        .field("reduceSecEndColor", &HUDText::reduceSecEndColor);
}

void HUDText::ShowSec(int sec, Vec3 pos) {
    RectTransform* root = reduceSecRoot.Get();
    Text* label = reduceSecText.Get();
    if (!root || !label) return;
    // Both stages must stop, as a fade left over from the last call would go on overwriting the
    // start colour set below.
    m_move.Kill();
    m_fade.Kill();
    root->transform()->SetPosition(pos);
    label->SetText(fmt::format("+{}S", sec));
    label->color = reduceSecStartColor;
    // The root carries the position; the label goes back to zero because the previous run left it
    // up to 30 units higher.
    label->transform()->SetLocalPosition({0, 0, 0});
    Ref<Text> text = label;
    Ref<HUDText> self = this;
    Color end = reduceSecEndColor;
    m_move = DOLocalMove(label->transform(), {0, 30, 0}, 0.5f).OnComplete([self, text, end] {
        Text* t = text.Get();
        HUDText* hud = self.Get();
        if (!t || !hud) return;
        // Keeping the handle in m_fade is what lets the next ShowSec cancel this stage.
        hud->m_fade = DOColor(
                          [text] {
                              Text* x = text.Get();
                              return x ? x->color : Color{};
                          },
                          [text](Color c) {
                              if (Text* x = text.Get()) x->color = c;
                          },
                          end, 0.2f)
                          .SetLink(t);
    });
}

LOO_REGISTER(HUDText)

}  // namespace loo
