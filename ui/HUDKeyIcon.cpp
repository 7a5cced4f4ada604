/*
 * Shows a signed key count at a given position, lets it rise and then switches it off. The single
 * tween handle means that one count is in flight at a time.
 */
#include "ui/HUDKeyIcon.h"

#include <fmt/format.h>

namespace loo {

void HUDKeyIcon::Bind(TypeBuilder<HUDKeyIcon>& b) {
    b.field("rectRoot", &HUDKeyIcon::rectRoot)
        .field("numText", &HUDKeyIcon::numText)
        .op("ShowCount", &HUDKeyIcon::ShowCount);
}

// A negative number brings its own minus sign; zero counts as a gain and gives "+0".
std::string HUDKeyIcon::Label(int num) {
    return num < 0 ? std::to_string(num) : fmt::format("+{}", num);
}

void HUDKeyIcon::ShowCount(int num) {
    Show(num, transform()->position(), 1.5f);
}

void HUDKeyIcon::Show(int num, Vec3 pos, float duration) {
    RectTransform* root = rectRoot.Get();
    if (!root) return;
    // A new change replaces the one still rising.
    m_tween.Kill();
    Transform* t = root->transform();
    t->SetPosition(pos);
    if (Text* label = numText.Get()) label->SetText(Label(num));
    root->gameObject()->SetActive(true);
    Ref<GameObject> go = root->gameObject();
    // The start was set with SetPosition but the end is a local position, so the distance
    // travelled depends on `pos`.
    m_tween = DOLocalMove(t, {0, kRise, 0}, duration).OnComplete([go] {
        if (GameObject* g = go.Get()) g->SetActive(false);
    });
}

LOO_REGISTER(HUDKeyIcon)

}  // namespace loo
