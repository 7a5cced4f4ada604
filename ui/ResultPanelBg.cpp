#include "ui/ResultPanelBg.h"

#include "actors/UnitHat.h"

namespace loo {

namespace {
void SetActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* g = r.Get()) g->SetActive(on);
}
}  // namespace

void ResultPanelBg::Bind(TypeBuilder<ResultPanelBg>& b) {
    b.field("winTextImage", &ResultPanelBg::winTextImage)
        .field("winUnit", &ResultPanelBg::winUnit)
        .field("winHat", &ResultPanelBg::winHat)
        .field("loseTextTmage", &ResultPanelBg::loseTextTmage)
        .field("loasUnit", &ResultPanelBg::loasUnit)
        .field("loseHat", &ResultPanelBg::loseHat)
        .op("Show", &ResultPanelBg::Show)
        .op("UpdateHat", &ResultPanelBg::UpdateHat);
}

void ResultPanelBg::Show(bool win) {
    SetActive(winTextImage, win);
    SetActive(winUnit, win);
    SetActive(loseTextTmage, !win);
    SetActive(loasUnit, !win);
    if (UnitHat* hat = (win ? winHat : loseHat).Get()) hat->UpdateHatSprite();
}

void ResultPanelBg::UpdateHat() {
    if (UnitHat* hat = winHat.Get()) hat->UpdateHatSprite();
}

LOO_REGISTER(ResultPanelBg)

}  // namespace loo
