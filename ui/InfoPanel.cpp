/*
 * Fills the info panel with the title's name and version, asks before deleting the saved game, and
 * opens the chat-group page from three places. The name comes from the market's catalogue entry
 * for the current game type, the version from Main or, without it, from the settings. Deletion
 * goes through a message box whose confirm callback resets the game.
 */
#include "ui/InfoPanel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/GameCtrl.h"
#include "game/Main.h"
#include "game/UConst.h"
#include "ui/MessageBoxUI.h"
#include "ui/PanelOps.h"
#include "ui/UIManager.h"
#include "ui/UISound.h"

namespace loo {

void OpenJoinQQ() {
    // needs Util::JionQQ: until the utility lands the page is the "JoinQQUrl" setting.
    std::string url = UConst::Setting("JoinQQUrl");
    // With no address configured the press has no effect beyond the warning.
    if (url.empty()) {
        Log::Warn("JoinQQ: no chat-group address configured");
        return;
    }
    Device::OpenURL(url);
}

void InfoPanel::Bind(TypeBuilder<InfoPanel>& b) {
    b.field("buttonReset", &InfoPanel::buttonReset)
        .field("buttonQQ", &InfoPanel::buttonQQ)
        .field("nameVersionText", &InfoPanel::nameVersionText)
        .field("ideaText", &InfoPanel::ideaText)
        .field("nativeAdsParent", &InfoPanel::nativeAdsParent)
        .op("OnInfoBtnClick", &InfoPanel::OnInfoBtnClick)
        .op("OnQQ", &InfoPanel::OnQQ);
}

void InfoPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void InfoPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = buttonReset.Get()) b->onClick.AddListener(this, "OnReset", [this] { OnInfoBtnClick(); });
    if (Button* b = buttonQQ.Get()) b->onClick.AddListener(this, "OnQQ", [this] { OnQQ(); });
}

void InfoPanel::Show() {
    BasePanelUI::Show();
    Main* m = Main::Peek();
    // A destroyed Main is treated like a missing one, so both lead to the same fallbacks below.
    if (m && m->IsDestroyed()) m = nullptr;
    MainMarket market = m ? m->market : MainMarket::Current();
    const PeloGameData* entry = market.GetPeloGameData(m ? m->gameType : market.gameType);
    std::string version = m ? m->showVersion : UConst::Setting("showVersion");
    // The panel is already open at this point; without an entry the label keeps whatever text it
    // had.
    if (!entry) {
        Log::Error("InfoPanel: this title has no catalogue entry");
        return;
    }
    // The entry is copied into Main's current game data, so showing this panel also updates state
    // outside it.
    if (m) m->curGameData() = *entry;
    if (Text* t = nameVersionText.Get()) t->SetText(fmt::format("{} {}", entry->name, version));
}

void InfoPanel::Hide() {
    // The click belongs to Hide itself, so closing the panel from code sounds as well.
    PlayClick();
    BasePanelUI::Hide();
}

void InfoPanel::OnInfoBtnClick() {
    PlayClick();
    MessageBoxUI* box = UIManager::Instance()->GetMessageBoxUI();
    if (!box) {
        Log::Warn("InfoPanel: no message box to confirm the deletion");
        return;
    }
    box->ShowMessageTwoBtn(
        kResetQuestion, kResetOk, kResetCancel,
        [] {
            if (GameCtrl* g = PanelCtrl("InfoPanel")) g->ResetGame();
        },
        nullptr);
}

void InfoPanel::OnQQ() {
    PlayClick();
    OpenJoinQQ();
}

void JoinUsPanel::Bind(TypeBuilder<JoinUsPanel>& b) {
    b.field("buttonQQ", &JoinUsPanel::buttonQQ);
}

void JoinUsPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void JoinUsPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = buttonQQ.Get())
        b->onClick.AddListener(this, "OnQQ", [] {
            PlayClick();
            OpenJoinQQ();
        });
}

void JoinUsPanel::Hide() {
    PlayClick();
    BasePanelUI::Hide();
}

void JoinQQ::Bind(TypeBuilder<JoinQQ>& b) {
    b.field("btn", &JoinQQ::btn);
}

void JoinQQ::BtnEvent() {
    // Works on any object without a panel around it, bound from Start. Unlike the two panels'
    // buttons, this one plays no click here.
    if (Button* b = btn.Get()) b->onClick.AddListener(this, "JoinQQ", [] { OpenJoinQQ(); });
}

LOO_REGISTER(InfoPanel)
LOO_REGISTER(JoinUsPanel)
LOO_REGISTER(JoinQQ)

}  // namespace loo
