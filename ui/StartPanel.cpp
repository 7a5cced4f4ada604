#include "ui/StartPanel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "game/UConst.h"
#include "services/Localization.h"
#include "services/TextKeys.h"
#include "ui/PanelOps.h"
#include "ui/UISound.h"

namespace loo {

namespace {
constexpr const char* kKeyHandler = "UpdateKeyCount";
}

void StartPanel::Bind(TypeBuilder<StartPanel>& b) {
    b.field("ageTipBtn", &StartPanel::ageTipBtn)
        .field("button_openAllLevel", &StartPanel::button_openAllLevel)
        .field("button_hideInterAds", &StartPanel::button_hideInterAds)
        .field("button_hideInterAdsText", &StartPanel::button_hideInterAdsText)
        .field("button_setting", &StartPanel::button_setting)
        .field("button_start", &StartPanel::button_start)
        .field("button_level", &StartPanel::button_level)
        .field("startText", &StartPanel::startText)
        .field("button_hat", &StartPanel::button_hat)
        .field("button_sevenDay", &StartPanel::button_sevenDay)
        .field("button_shop", &StartPanel::button_shop)
        .field("gameTitle", &StartPanel::gameTitle)
        .field("gameTitleImage", &StartPanel::gameTitleImage)
        .field("newHatRedPoint", &StartPanel::newHatRedPoint)
        .field("keyCountText", &StartPanel::keyCountText)
        .field("versionText", &StartPanel::versionText)
        .field("uiUnitPos", &StartPanel::uiUnitPos)
        .field("toiletPos", &StartPanel::toiletPos)
        .op("SetTitle", &StartPanel::SetTitle)
        .op("UpdateStartText", &StartPanel::UpdateStartText)
        .op("UpdateKeyCount", &StartPanel::RefreshKeyCount)
        .op("UpdateHideInterAdsText", &StartPanel::UpdateHideInterAdsText)
        .op("OnLanguageChange", &StartPanel::OnLanguageChange);
}

void StartPanel::Init() {
    BasePanelUI::Init();
}

void StartPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = button_start.Get()) {
        b->onClick.entries().clear();
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, "OnStart", [this] { OnStart(); });
    }
    if (Button* b = button_hat.Get()) b->onClick.AddListener(this, "OnHat", [this] { OnHat(); });
    if (Button* b = button_level.Get()) b->onClick.AddListener(this, "OnLevel", [this] { OnLevel(); });
    if (Button* b = button_setting.Get()) b->onClick.AddListener(this, "OnSetting", [this] { OnSetting(); });
    if (Button* b = button_sevenDay.Get()) b->onClick.AddListener(this, "OnSevenDay", [this] { OnSevenDay(); });
    if (Button* b = button_shop.Get()) b->onClick.AddListener(this, "OnShop", [this] { OnShop(); });
    if (Button* b = button_hideInterAds.Get())
        b->onClick.AddListener(this, "OnHideInterAds", [this] { OnHideInterAds(); });
    SetTitle();
    if (Button* b = button_openAllLevel.Get())
        b->onClick.AddListener(this, "OnOpenAllLevel", [this] { OnOpenAllLevel(); });
    if (Button* b = ageTipBtn.Get()) b->onClick.AddListener(this, "OnAgeTip", [this] { OnAgeTip(); });
}

void StartPanel::OnStart() {
    PlayClick();
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    int level = g->curMaxLevelId > g->LevelCount() ? g->LevelCount() : g->curMaxLevelId;
    Ref<GameCtrl> ctrl = g;
    g->LoadLevel(level, [ctrl] {
        if (GameCtrl* c = ctrl.Get()) c->ShowPlayPanel();
    });
}

void StartPanel::OnHat() {
    PlayClick();
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    if (BasePanelUI* p = g->hatPanel.Get())
        p->Show();
    else
        Log::Warn("StartPanel: no hat panel in the scene");
    Hide();
}

void StartPanel::OnLevel() {
    PlayClick();
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    if (BasePanelUI* p = g->levelPanel.Get())
        p->Show();
    else
        Log::Warn("StartPanel: no level panel in the scene");
    Hide();
}

void StartPanel::OnSetting() {
    GameCtrl* g = PanelCtrl("StartPanel");
    BasePanelUI* p = g ? g->settingPanel.Get() : nullptr;
    if (!p) {
        Log::Warn("StartPanel: no settings panel in the scene");
        return;
    }
    // The settings panel's Show(EUIType); a panel without it is shown plainly.
    if (!CallPanelOp(p, "ShowFrom", int(EUIType::Start))) p->Show();
}

void StartPanel::OnSevenDay() {
    PlayClick();
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    if (BasePanelUI* p = g->sevenDayPanel.Get())
        p->Show();
    else
        Log::Warn("StartPanel: no seven-day panel in the scene");
}

void StartPanel::OnShop() {
    PlayClick();
    if (GameCtrl* g = PanelCtrl("StartPanel")) g->ShowShopPanel();
}

void StartPanel::OnHideInterAds() {
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    g->hideInterAds = !g->hideInterAds;
    UpdateHideInterAdsText();
}

void StartPanel::OnOpenAllLevel() {
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    g->SetMaxLevel(g->LevelCount(), false);
    Show();
}

void StartPanel::OnAgeTip() {
    // needs Main::OpenAgeTip (the bootstrap opens the title's age-rating notice)
    Log::Info("StartPanel: age-rating notice asked for; the bootstrap is not there yet");
}

void StartPanel::SetTitle() {
    bool chinese = Localization::Instance()->curLanguage == SystemLanguage::Chinese;
    if (Image* img = gameTitleImage.Get()) img->gameObject()->SetActive(chinese);
    if (Text* t = gameTitle.Get()) {
        t->gameObject()->SetActive(!chinese);
        if (!chinese) t->SetText(Localization::Instance()->GetString(TextKey::GameName));
    }
}

void StartPanel::Show() {
    BasePanelUI::Show();
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    g->ShowUIBG(true, EUIAnimationState::Move, toiletPos, uiUnitPos);
    if (Image* dot = newHatRedPoint.Get()) dot->gameObject()->SetActive(g->haveNewHat);
    UpdateStartText();
    UpdateKeyCount(nullptr, nullptr);
    UpdateHideInterAdsText();
    // needs Main::showVersion: until the bootstrap lands the label reads the "showVersion" setting.
    std::string version = UConst::Setting("showVersion");
    if (Text* t = versionText.Get()) t->SetText(version);
    Log::Info("StartPanel: version {:?}", version);
}

std::string StartPanel::StartLabel(int curMaxLevelId, int levels, const std::string& playText) {
    if (curMaxLevelId <= 1) return playText;
    return fmt::format("Level{}", curMaxLevelId > levels ? levels : curMaxLevelId);
}

void StartPanel::UpdateStartText() {
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    std::string label = StartLabel(g->curMaxLevelId, g->LevelCount(),
                                   Localization::Instance()->GetString(TextKey::ButtonPlay));
    if (Text* t = startText.Get()) t->SetText(label);
}

void StartPanel::UpdateKeyCount(const Object*, const PeloEvent::Event*) {
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    if (Text* t = keyCountText.Get()) t->SetText(std::to_string(g->keyCount));
}

void StartPanel::UpdateHideInterAdsText() {
    GameCtrl* g = PanelCtrl("StartPanel");
    if (!g) return;
    if (Text* t = button_hideInterAdsText.Get()) t->SetText(g->hideInterAds ? "开广告" : "关广告");
}

void StartPanel::OnLanguageChange() {
    UpdateStartText();
    SetTitle();
}

void StartPanel::OnEnable() {
    PeloEvent::EventHandler h;
    h.target = this;
    h.method = kKeyHandler;
    h.fn = [this](const Object* sender, const PeloEvent::Event& e) { UpdateKeyCount(sender, &e); };
    PeloEvent::EventManager::Instance()->Register(UConst::Event_Update_Key_Count, std::move(h));
}

void StartPanel::OnDisable() {
    // The bus may already be gone when the scene is torn down.
    if (PeloEvent::EventManager* bus = PeloEvent::EventManager::Peek()) {
        PeloEvent::EventHandler h;
        h.target = this;
        h.method = kKeyHandler;
        bus->UnRegister(UConst::Event_Update_Key_Count, h);
    }
}

LOO_REGISTER(StartPanel)

}  // namespace loo
