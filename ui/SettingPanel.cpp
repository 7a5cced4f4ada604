#include "ui/SettingPanel.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/GameCtrl.h"
#include "game/Main.h"
#include "game/UConst.h"
#include "services/Localization.h"
#include "ui/PanelOps.h"
#include "ui/UISound.h"

namespace loo {

namespace {
void OpenPage(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::Warn("SettingPanel: no {} address configured", what);
        return;
    }
    Device::OpenURL(url);
}
}  // namespace

void SettingPanel::Bind(TypeBuilder<SettingPanel>& b) {
    b.field("yongHuButton", &SettingPanel::yongHuButton)
        .field("yongHuText", &SettingPanel::yongHuText)
        .field("yinSiButton", &SettingPanel::yinSiButton)
        .field("yinSiText", &SettingPanel::yinSiText)
        .field("infoBtn", &SettingPanel::infoBtn)
        .field("joinUsBtn", &SettingPanel::joinUsBtn)
        .op("ShowFrom", static_cast<void (SettingPanel::*)(EUIType)>(&SettingPanel::Show))
        .op("OnYinSi", &SettingPanel::OnYinSi)
        .op("OnYongHu", &SettingPanel::OnYongHu);
}

EChannelType SettingPanel::Channel() {
    if (Main* m = Main::Peek(); m && !m->IsDestroyed()) return m->channelType;
    return MainMarket::Current().channelType;
}

void SettingPanel::BtnEvent() {
    PausePanel::BtnEvent();
    if (Button* b = yinSiButton.Get()) b->onClick.AddListener(this, "OnYinSi", [this] { OnYinSi(); });
    if (Button* b = infoBtn.Get()) b->onClick.AddListener(this, "OnInfo", [this] { OnInfo(); });
    if (Button* b = joinUsBtn.Get()) b->onClick.AddListener(this, "OnJoinUs", [this] { OnJoinUs(); });
    if (Button* b = yongHuButton.Get()) {
        b->onClick.AddListener(this, "OnYongHu", [this] { OnYongHu(); });
        bool shown = Channel() != EChannelType::GooglePlay;
        b->gameObject()->SetActive(shown);
        // The privacy button alone takes the middle of their row.
        if (!shown)
            if (Button* privacy = yinSiButton.Get())
                if (auto* rect = RectTransform::Of(privacy->gameObject()))
                    rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
    }
}

void SettingPanel::Show(EUIType fromUI) {
    PausePanel::Show(fromUI);
    UpdateButtonText();
}

void SettingPanel::UpdateButtonText() {
    Localization* loc = Localization::Instance();
    if (Text* t = yinSiText.Get()) t->SetText(loc->GetString("privacy"));
    if (Text* t = yongHuText.Get()) t->SetText(loc->GetString("userAgr"));
}

void SettingPanel::OnYinSi() {
    PlayClick();
    bool google = Channel() == EChannelType::GooglePlay;
    OpenPage(google ? UConst::PrivacyUrl_Google() : UConst::PrivacyUrl(), "privacy policy");
}

void SettingPanel::OnYongHu() {
    PlayClick();
    OpenPage(UConst::UserAgreementUrl(), "user agreement");
}

void SettingPanel::OnInfo() {
    PlayClick();
    if (GameCtrl* g = PanelCtrl("SettingPanel")) g->ShowInfoPanel();
}

void SettingPanel::OnJoinUs() {
    PlayClick();
    GameCtrl* g = PanelCtrl("SettingPanel");
    if (!g) return;
    if (BasePanelUI* p = g->joinUsPanel.Get())
        p->Show();
    else
        Log::Warn("SettingPanel: no join-us panel in the scene");
}

LOO_REGISTER(SettingPanel)

}  // namespace loo
