/*
 * Asks a question and reports the answer as an event. BtnEvent wires the button to OnOkBtn and
 * fills in the texts; OnOkBtn pushes the event and then hides the panel.
 */
#include "ui/TipPanel5Mao.h"

#include "game/UConst.h"
#include "game/core/EventManager.h"
#include "services/Localization.h"
#include "services/TextKeys.h"

namespace loo {

void TipPanel5Mao::Bind(TypeBuilder<TipPanel5Mao>& b) {
    b.field("contentText", &TipPanel5Mao::contentText)
        .field("okButton", &TipPanel5Mao::okButton)
        .field("clickEmptyButtonTtext", &TipPanel5Mao::clickEmptyButtonTtext)
        .field("okBtnText", &TipPanel5Mao::okBtnText)
        .op("OnOkBtn", &TipPanel5Mao::OnOkBtn);
}

void TipPanel5Mao::Init() {
    BasePanelUI::Init();
    // The root starts inactive, so loading the panel does not put the question on screen.
    Root()->SetActive(false);
}

void TipPanel5Mao::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = okButton.Get()) b->onClick.AddListener(this, "OnOkBtn", [this] { OnOkBtn(); });
    // Set once, when the panel is first bound.
    Localization* loc = Localization::Instance();
    if (Text* t = clickEmptyButtonTtext.Get()) t->SetText(loc->GetString(TextKey::ClickEmptyClose));
    if (Text* t = okBtnText.Get()) t->SetText(loc->GetString(TextKey::ButtonShi));
    if (Text* t = contentText.Get()) t->SetText(loc->GetString(TextKey::L5JiaoContent));
}

void TipPanel5Mao::OnOkBtn() {
    // Pushed here and not from a Hide override, so hiding the panel without this button sends no
    // event from this class.
    PeloEvent::EventManager::Instance()->PushEvent(UConst::Event_Get5Mao, nullptr, nullptr);
    Hide();
}

LOO_REGISTER(TipPanel5Mao)

}  // namespace loo
