/*
 * Shows a hint in one of two states: locked, with a lock picture and a button that plays a
 * rewarded video, or unlocked, with the text itself. Show sets the state and keeps the text in
 * tip, so that the video's callback can call Show again with the same text and the flag set.
 */
#include "ui/TipPanel.h"

#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "platform/SDKManager.h"
#include "services/Localization.h"
#include "services/TextKeys.h"
#include "ui/PanelOps.h"
#include "ui/PlayPanel.h"
#include "ui/UISound.h"

namespace loo {

void TipPanel::Bind(TypeBuilder<TipPanel>& b) {
    b.field("lockImage", &TipPanel::lockImage)
        .field("tipText", &TipPanel::tipText)
        .field("freeTipButton", &TipPanel::freeTipButton)
        .field("freeTipButtonText", &TipPanel::freeTipButtonText)
        .field("clickEmptyButtonTtext", &TipPanel::clickEmptyButtonTtext)
        .state("tip", &TipPanel::tip)
        .state("isGetTip", &TipPanel::isGetTip)
        .op("OnFreeTipBtn", &TipPanel::OnFreeTipBtn);
}

void TipPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void TipPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = freeTipButton.Get())
        b->onClick.AddListener(this, "OnFreeTipBtn", [this] { OnFreeTipBtn(); });
}

void TipPanel::Show(const std::string& tipTextValue, bool getTip) {
    BasePanelUI::Show();
    isGetTip = getTip;
    tip = tipTextValue;
    if (Image* img = lockImage.Get()) img->gameObject()->SetActive(!getTip);
    if (Button* b = freeTipButton.Get()) b->gameObject()->SetActive(!getTip);
    if (Text* t = tipText.Get()) {
        t->gameObject()->SetActive(getTip);
        t->SetText(tip);
    }
    Localization* loc = Localization::Instance();
    if (Text* t = clickEmptyButtonTtext.Get()) t->SetText(loc->GetString(TextKey::ClickEmptyClose));
    if (Text* t = freeTipButtonText.Get()) t->SetText(loc->GetString(TextKey::GuidePlayTip));
}

void TipPanel::Hide() {
    // The click sounds for UIManager::HideAllPanelWithout too, not just for a tap.
    PlayClick();
    BasePanelUI::Hide();
}

void TipPanel::OnFreeTipBtn() {
    PlayClick();
    // The panel may be gone when the callback runs, so it captures a Ref and stops if that is
    // empty.
    Ref<TipPanel> self = this;
    SDKManager::Instance()->ShowRewardVideo([self] {
        TipPanel* p = self.Get();
        if (!p) return;
        if (GameCtrl* g = PanelCtrl("TipPanel"))
            if (auto* play = dynamic_cast<PlayPanel*>(g->playPanel.Get())) play->isGetTip = true;
        // The argument is tip itself, so Show assigns the string to itself, which std::string
        // allows.
        p->Show(p->tip, true);
    });
}

LOO_REGISTER(TipPanel)

}  // namespace loo
